// kyrel98: the ship list editor. The platform host parses its own options, picks the
// window or the headless backend and runs the editor's start-up.
#include "editor/startup.h"
#include "platform/host.h"
#ifdef KYREL_WINDOW
#include "platform/sdl/window_backend.h"
#endif

int main(int argc, char** argv) {
#ifdef KYREL_WINDOW
    return platform::RunHost(argc, argv, StartUp, platform::MakeWindowBackend);
#else
    return platform::RunHost(argc, argv, StartUp, nullptr);
#endif
}
