// Telling the user, in the program's Italian, that a save or an export did not work.
#pragma once

#include <string>

#include "shiplist/failure_reason.h"  // FailureReason, which the messages tell

namespace platform {
struct Failure;
}

// The text of the message: the line what, the file the failure names (fallbackPath when
// it names none) and the reason in bold.
std::string FailureMessageText(const std::string& what, const platform::Failure& failure,
                               const std::string& fallbackPath);

// Clears the status line, redraws the main title bar inactive and shows the message in
// a box titled "Errore" with one "Ok" button; titleIcon is the icon of the action that
// failed.
void TellFailure(const std::string& what, const platform::Failure& failure, const std::string& fallbackPath,
                 int titleIcon);

// The same box for an action the program refuses before it begins: the line what, the
// file or folder concerned and the reason, message mark-up included ("^Motivo: ...").
void TellRefusal(const std::string& what, const std::string& path, const std::string& reason, int titleIcon);
// The same without a "File:" line, for a reason that names the file itself.
void TellRefusal(const std::string& what, const std::string& reason, int titleIcon);
