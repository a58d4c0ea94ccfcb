// kyrel98: the ship list editor. The command line knows every option: it runs a command
// without a window, or the platform host with the window or the headless backend and
// the editor's start-up.
#include <iostream>

#include "commands/command_line.h"
#include "editor/startup.h"
#ifdef KYREL_WINDOW
#include "platform/sdl/window_backend.h"
#endif

int main(int argc, char** argv) {
#ifdef KYREL_WINDOW
    return commands::RunCommandLine(argc, argv, StartUp, platform::MakeWindowBackend, std::cout, std::cerr);
#else
    return commands::RunCommandLine(argc, argv, StartUp, nullptr, std::cout, std::cerr);
#endif
}
