// The title the window manager shows for the program's window. The program names its
// folder there and marks unsaved changes, as desktop programs do; the headless backend
// keeps the title for the tests.
#include <string>

#include "platform/host.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

std::string title = DefaultWindowTitle;

}  // namespace

namespace internal {

void ResetWindowTitle() { title = DefaultWindowTitle; }

}  // namespace internal

void SetWindowTitle(const std::string& utf8Title) {
    const std::string shown = EscapedText(utf8Title);
    if (shown == title) return;
    title = shown;
    internal::CurrentBackend().SetTitle(title);
}

const std::string& WindowTitle() { return title; }

}  // namespace platform
