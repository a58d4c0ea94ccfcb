// The SDL2 window backend. The only part of the program that includes an SDL header.
#pragma once

#include <memory>

#include "platform/host.h"

namespace platform {

// A window titled "Kyrel 98" showing the screen; nullptr when no display can be opened.
std::unique_ptr<Backend> MakeWindowBackend(const HostOptions& options);

// Translates one SDL keyboard event into the key text a DOS program would read ("" for
// none). Exposed for tests, which push real SDL events under the dummy video driver.
// The argument is an SDL_Event*, kept opaque here.
std::string KeyTextFromSdlEvent(const void* sdlEvent);

}  // namespace platform
