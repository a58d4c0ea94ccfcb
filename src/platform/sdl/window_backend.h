// The SDL2 window backend. The only part of the program that includes an SDL header.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/host.h"

namespace platform {

// A window titled "Kyrel 98" showing the screen; nullptr when no display can be opened.
std::unique_ptr<Backend> MakeWindowBackend(const HostOptions& options);

// Translates one SDL keyboard event into the key text a DOS program would read ("" for
// none). Exposed for tests, which push real SDL events under the dummy video driver.
// The argument is an SDL_Event*, kept opaque here. Key-down and key-up events also
// update the modifier state that decides whether a text-input event types anything
// (nothing is typed while Alt or Ctrl is held). A text-input event may carry several
// characters; each byte of the result is then one key.
std::string KeyTextFromSdlEvent(const void* sdlEvent);

// Composes what the window shows: the screen with the palette applied, as 32-bit
// 0x00RRGGBB pixels (640 x 480, row by row), with the mouse pointer laid over it when
// pointerVisible. This is the work of presenting a frame before SDL gets it.
void ComposeFrame(uint32_t* pixels, bool pointerVisible, int pointerX, int pointerY);

// Presents the current screen in a backend made by MakeWindowBackend at once, whether or
// not it changed (benchmarks). Does nothing for another backend.
void PresentWindowFrame(Backend& windowBackend);

// Queues a motion of the host pointer to (x, y), window pixels, over the window of a
// backend made by MakeWindowBackend, as the host would send it (benchmarks, tests).
void PushPointerMotion(Backend& windowBackend, int x, int y);

// The scale of the host cursor that shows the driver's pointer, or 0 when the host took
// no colour cursor and the pointer is drawn into the frames instead.
int HostCursorScale(Backend& windowBackend);

}  // namespace platform
