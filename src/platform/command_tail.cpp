// The command tail: the text after the program name, as DOS handed it to the program.
//
// On the host the arguments are host paths and switches. BuildCommandTail turns them
// into the tail a DOS user would have typed: every host path becomes the DOS path of
// the same place (absolute, "C:\..." with backslashes, code page 437) and that text is
// bound to the exact host folder given, so that the program opens the folder the user
// named byte for byte, even where the DOS text could mean several ("game" beside
// "Game", "Мода" beside "Игры", which both show as "????", "a\b" beside a/b). The help
// switches stay switches, written in upper case ("/h" becomes "/H"). CommandTail hands
// the tail over with its leading blanks skipped; the names keep their case (the DOS
// runtime upper-cased the letters, which on the host loses the name). A host path
// never reaches the program with a "/" in it, so /home/x cannot be taken for the /H
// switch: it arrives as C:\home\x.
#include <string>
#include <vector>

#include "platform/file_state.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace platform {

namespace {

std::string StoredTail;

// True for an argument made only of the help switches "/?", "/h" and "/H", e.g. "/?",
// "/h" or "/?/H".
bool IsSwitchArgument(const std::string& argument) {
    if (argument.empty() || argument.size() % 2 != 0) return false;
    for (size_t i = 0; i < argument.size(); i += 2) {
        if (argument[i] != '/') return false;
        const char letter = argument[i + 1];
        if (letter != '?' && letter != 'h' && letter != 'H') return false;
    }
    return true;
}

// True for an argument that is already a DOS path with a drive ("C:\VGAP", "c:vgap").
// No host path starts so in practice, and a user who types the DOS form on the host
// means it.
bool HasDrive(const std::string& argument) {
    if (argument.size() < 2 || argument[1] != ':') return false;
    const char letter = argument[0];
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

}  // namespace

std::string BuildCommandTail(const std::vector<std::string>& programArguments) {
    std::string tail;
    for (const std::string& argument : programArguments) {
        if (argument.empty()) continue;
        std::string dosForm;
        if (IsSwitchArgument(argument)) {
            dosForm = argument;
            for (char& c : dosForm)
                if (c == 'h') c = 'H';
        } else if (HasDrive(argument)) {
            dosForm = Utf8ToCp437(argument);
        } else {
            dosForm = DosPath(argument);
            // The host resolves "." and ".." itself, as the shell that gave the path meant.
            std::string host = argument;
            if (host[0] != '/') host = HostPath(".") + "/" + host;
            BindFolder(dosForm, host);
        }
        if (!tail.empty()) tail += ' ';
        tail += dosForm;
    }
    return tail;
}

void SetCommandTail(const std::string& tail) { StoredTail = tail; }

std::string CommandTail() {
    size_t start = 0;
    while (start < StoredTail.size() && (StoredTail[start] == ' ' || StoredTail[start] == '\t')) ++start;
    return StoredTail.substr(start);
}

void ResetCommandTail() { StoredTail.clear(); }

}  // namespace platform
