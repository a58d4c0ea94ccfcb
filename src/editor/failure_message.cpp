// Messages for the failures of a save or an export: the user gets the file and the
// reason and can try again, the list stays in memory as it was.
#include "editor/failure_message.h"

#include "editor/editor_state.h"
#include "editor/status_line.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/ship_list.h"
#include "window_library/message_box.h"
#include "window_library/windows.h"

namespace {
constexpr int ErrorIcon = 8;  // the message icon of the program's error messages
}


std::string FailureMessageText(const std::string& what, const platform::Failure& failure,
                               const std::string& fallbackPath) {
    const std::string& path = failure.Path.empty() ? fallbackPath : failure.Path;
    return i18n::Format(_("%1|File: %2|^Motivo: %3."), {what, path, FailureReason(failure.Code)});
}

void TellFailure(const std::string& what, const platform::Failure& failure, const std::string& fallbackPath,
                 int titleIcon) {
    // No "Salvataggio in corso..." and no bar under a message that says it did not work.
    ClearStatusField();
    ClearProgressField();
    DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
    MessageBox(_("Errore"), FailureMessageText(what, failure, fallbackPath), 0, ErrorIcon, titleIcon);
}

void TellRefusal(const std::string& what, const std::string& path, const std::string& reason, int titleIcon) {
    ClearStatusField();
    ClearProgressField();
    DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
    MessageBox(_("Errore"), i18n::Format(_("%1|File: %2|%3"), {what, path, reason}), 0, ErrorIcon, titleIcon);
}

void TellRefusal(const std::string& what, const std::string& reason, int titleIcon) {
    ClearStatusField();
    ClearProgressField();
    DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
    MessageBox(_("Errore"), what + "|" + reason, 0, ErrorIcon, titleIcon);
}
