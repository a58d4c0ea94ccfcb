// The built-in proportional font of line segments, and the text operations.
#pragma once

#include <cstdint>
#include <string>

// Draws text with its pen at (x, y): colour and background are palette indices, bold 0
// or 1, transparent 0 fills the background box first, maxWidth > 0 limits the width.
void DrawText(const std::string& text, int x, int y, int colour, int bold, int transparent,
              int background, int maxWidth);
// Width in pixels: the distance DrawText's pen moves over the text.
int TextWidth(const std::string& text, int bold);
// text as it fits into width pixels: whole, or its start and its end around "..." (a
// long folder named in a sentence keeps both the sentence's words and its last names).
std::string FittedTextMiddle(const std::string& text, int bold, int width);
// The engraved heading: four passes in fixed colours 15 and 0, bold.
void DrawEmbossedText(const std::string& text, int x, int y);

// The advance of a byte before the gap (0 for bytes without a glyph).
int GlyphAdvance(uint8_t byte);
// Whether the byte has a glyph of its own.
bool HasGlyph(uint8_t byte);
// The glyph of a byte drawn stroke by stroke with the screen's primitives, its pen at
// (penX, y): what DrawText's bitmap of the glyph is made from, pixel for pixel.
void DrawGlyphStrokes(uint8_t byte, int penX, int y, int colour);
