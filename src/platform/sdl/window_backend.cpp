// The SDL2 window backend (being built; until then no window opens and the program
// asks for --headless).
#include "platform/sdl/window_backend.h"

namespace platform {

std::unique_ptr<Backend> MakeWindowBackend(const HostOptions&) { return nullptr; }

std::string KeyTextFromSdlEvent(const void*) { return {}; }

}  // namespace platform
