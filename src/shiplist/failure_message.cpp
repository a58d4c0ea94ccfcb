// Messages for the failures of a save or an export: the user gets the file and the
// reason and can try again, the list stays in memory as it was.
#include "shiplist/failure_message.h"

#include "platform/platform.h"
#include "shiplist/ship_list.h"
#include "shiplist/status_line.h"
#include "window_library/message_box.h"
#include "window_library/windows.h"

namespace {
constexpr int ErrorIcon = 8;  // the message icon of the program's error messages
}

std::string FailureReason(int code) {
    switch (code) {
        case platform::PathNotFound:
            return "cartella inesistente";
        case platform::FileNotFound:
            return "file non trovato";
        case platform::PermissionDenied:
        case platform::PathFileAccessError:
            return "accesso negato";
        case platform::DiskFull:
            return "disco pieno";
        case platform::BadFileName:
        case platform::BadFileNameOrNumber:
            return "nome non valido";
        case platform::DeviceIOError:
        case platform::DiskMediaError:
        case platform::InputPastEndOfFile:
            return "errore di lettura/scrittura";
        case platform::DiskNotReady:
            return "disco non pronto";
        case platform::TooManyFiles:
            return "troppi file aperti";
        case platform::FileAlreadyOpen:
            return "file gi\x85 aperto";
        case platform::OutOfMemory:
            return "memoria insufficiente";
        default:
            return "errore n\xF8 " + std::to_string(code);
    }
}

std::string FailureMessageText(const std::string& what, const platform::Failure& failure,
                               const std::string& fallbackPath) {
    const std::string& path = failure.Path.empty() ? fallbackPath : failure.Path;
    return what + "|File: " + path + "|^Motivo: " + FailureReason(failure.Code) + ".";
}

void TellFailure(const std::string& what, const platform::Failure& failure, const std::string& fallbackPath,
                 int titleIcon) {
    // No "Salvataggio in corso..." and no bar under a message that says it did not work.
    ClearStatusField();
    ClearProgressField();
    DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
    MessageBox("Errore", FailureMessageText(what, failure, fallbackPath), 0, ErrorIcon, titleIcon);
}

void TellRefusal(const std::string& what, const std::string& path, const std::string& reason, int titleIcon) {
    ClearStatusField();
    ClearProgressField();
    DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
    MessageBox("Errore", what + "|File: " + path + "|" + reason, 0, ErrorIcon, titleIcon);
}
