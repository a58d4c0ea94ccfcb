// Private to the platform layer: the state of the DOS file namespace and the helpers
// its source files share. Nothing above src/platform includes this header.
#pragma once

#include <string>
#include <string_view>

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

// Starts one counted file operation on dosPath: counts it and throws the injected
// failure when it is the one chosen (InjectFileFailure). For operations outside
// files.cpp (the transactions).
void CountFileOperation(const std::string& dosPath);

}  // namespace platform
