// Private to the platform layer: the state of the DOS file namespace and the helpers
// its source files share. Nothing above src/platform includes this header.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Puts the file side of the platform back to its start: closes every open handle,
// switches failure injection off, sets the operation count to 0 and empties the
// command tail. The program file folders stay as they are (they describe where the
// executable lives, not the state of a run). Called by ResetPlatform.
void ResetFileState();

// Empties the stored command tail (part of ResetFileState).
void ResetCommandTail();

// The run's private scratch folder: removes it with everything in it (nothing when none
// was made). Part of ResetFileState, and called when the run ends.
void RemoveScratchFolder();

// Makes the run's scratch folder and checks that it has room: "" when it does, else the
// folder (or where it would be) for the message.
std::string ScratchProblem();

// The folder the run's scratch folder lies in (or would be made in): "" when there is
// none that can be written.
std::string ScratchBaseFolder();

// A short English description of a failure code ("File not found", ...), for what().
std::string FailureDescription(int code);

// Name comparison key: the UTF-8 name with ASCII letters and the Latin-1 capitals
// (the accented letters code page 437 knows) folded to lower case. Two names that
// give the same key name the same file for a DOS program.
std::string FoldedName(std::string_view utf8Name);

// The name as DOS shows it, folded: what a DOS program could tell apart. A host name with
// characters that code page 437 lacks shows them as "?", and that is the name DosPath
// gave the program.
std::string DosFoldedName(const std::string& utf8Name);

// The entries of a host folder that a name may mean, from the folder's kept listing
// (folder_listing.cpp): those whose name differs at most in case (the name itself among
// them when it is there), and those that differ otherwise but look the same as DOS shows
// them. In no particular order; none when the folder cannot be read.
struct LookAlikes {
    std::vector<std::string> SameCase;
    std::vector<std::string> SameLook;
};
LookAlikes FindLookAlikes(const std::string& hostFolder, const std::string& utf8Name);
// False when the folder's kept listing, still valid, holds no entry of exactly that name;
// true when it does or when there is no such listing (then only the host can tell).
bool MaybeEntry(const std::string& hostFolder, const std::string& utf8Name);
// Calls visit with the name of every entry of a host folder (not "." and ".."), from the
// same kept listing; nothing when the folder cannot be read.
void ForEachFolderEntry(const std::string& hostFolder, const std::function<void(std::string_view)>& visit);

// Starts one counted file operation on dosPath: counts it and throws the injected
// failure when it is the one chosen (InjectFileFailure). For operations outside
// files.cpp (the transactions).
void CountFileOperation(const std::string& dosPath);

}  // namespace platform
