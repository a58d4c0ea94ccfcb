// The command line of kyrel98: one parser for the host options, the interface language,
// and the commands that need no window; without a command it runs the editor.
#pragma once

#include <functional>
#include <iosfwd>

#include "platform/host.h"

namespace commands {

// Parses argv, sets the interface language (--lang) before anything is printed, and
// runs --help, --version, a command, or else the editor through the platform host
// (entry, in the window of windowFactory or headless). Returns the exit status.
int RunCommandLine(int argc, char** argv, const std::function<void()>& entry,
                   const platform::BackendFactory& windowFactory, std::ostream& out, std::ostream& err);

// The text of --help: the commands, then the host options.
std::string HelpText();

}  // namespace commands
