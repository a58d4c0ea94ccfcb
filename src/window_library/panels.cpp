// Frames, plates, fields, bars and buttons. Every figure is a fixed list of fills,
// outlines and lines in the roles of the colour scheme, read at the moment of drawing;
// nothing is remembered between calls and no input is handled here.
#include "window_library/panels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/screen.h"

namespace {

const ColourSchemeRoles& Scheme() { return Library.ColourScheme; }

void Line(int x1, int y1, int x2, int y2, int colour) { platform::DrawLine(x1, y1, x2, y2, colour); }
void Box(int x1, int y1, int x2, int y2, int colour) { platform::DrawRectangle(x1, y1, x2, y2, colour); }
void Fill(int x1, int y1, int x2, int y2, int colour) { platform::FillRectangle(x1, y1, x2, y2, colour); }

// Reals become pixels only here. The clamp keeps absurd arguments (a position of 30000,
// a page ratio of 1e-300) from overflowing the conversion; such figures fall off the
// screen either way.
double Clamped(double value) { return std::clamp(value, -1.0e6, 1.0e6); }
int Round(double value) { return platform::RoundHalfEven(Clamped(value)); }
int Floor(double value) { return static_cast<int>(std::floor(Clamped(value))); }

// The centring rule of captions: half the spare room on either side, rounded to the
// nearest pixel with halves going to the even one. A pressed face adds 1 before the
// rounding, so with an odd spare width the caption of a pressed face moves by 0 or 2
// pixels instead of 1 (the face itself does not care; the caption simply lands where
// the rounding puts it).
struct CaptionPlace {
    int X;
    int Y;
};
CaptionPlace CentredCaption(int x, int y, int w, int h, const std::string& caption, bool pressed) {
    const double shift = pressed ? 1.0 : 0.0;
    return {Round(x + (w - TextWidth(caption, 0)) / 2.0 + shift), Round(y + (h - 20) / 2.0 + shift)};
}

// The page ratio of a scroll bar comes as a decimal number text (items / rows). Blanks
// and a plus sign in front are accepted, anything after the number is ignored, and a
// text that is no number counts as 0 (no thumb).
double PageRatio(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && *first == ' ') ++first;
    if (first != last && *first == '+') ++first;
    double ratio = 0.0;
    const auto [end, error] = std::from_chars(first, last, ratio);
    (void)end;
    if (error != std::errc{} || !std::isfinite(ratio)) return 0.0;
    return ratio;
}

// Style 2 of DrawFrame. States other than 0 to 3 are drawn as a raised plate.
void DrawPlate(int x, int y, int w, int h, const std::string& caption, int state) {
    const auto& s = Scheme();
    const int X = x + w;
    const int Y = y + h;
    Fill(x, y, X, Y, s.ControlFace);
    const bool pressed = state == 1 || state == 2;
    if (state == 1) {
        Line(x + 1, y + 1, x + 1, Y, s.Shadow);
        Line(x + 1, y + 1, X, y + 1, s.Shadow);
        Line(x, y, X, y, s.OuterEdge);
        Line(x, y, x, Y, s.OuterEdge);
    } else if (state == 2) {
        Box(x, y, X + 1, Y + 1, s.Light);
        Line(x + 1, y + 1, X, y + 1, s.Shadow);
        Line(x + 1, y + 1, x + 1, Y, s.Shadow);
        Line(x, y, X, y, s.OuterEdge);
        Line(x, y, x, Y, s.OuterEdge);
    } else {
        // The outer edge lies one pixel outside the rectangle, right and below.
        Box(x, y, X, Y, s.Shadow);
        Line(x, y, X, y, s.Light);
        Line(x, y, x, Y, s.Light);
        Line(X + 1, Y + 1, X + 1, y, s.OuterEdge);
        Line(x, Y + 1, X + 1, Y + 1, s.OuterEdge);
    }
    const CaptionPlace at = CentredCaption(x, y, w, h, caption, pressed);
    const int colour = state == 3 ? s.DisabledText : s.ControlText;
    DrawText(caption, at.X, at.Y, colour, 0, 1, 0, w - 4);
}

// Style 1: the etched group box; an opaque caption cell interrupts its top line.
void DrawCaptionFrame(int x, int y, int w, int h, const std::string& caption) {
    const auto& s = Scheme();
    const int X = x + w;
    const int Y = y + h;
    Fill(x, y - 9, X, Y, s.Face);
    Box(x, y, X, Y, s.Shadow);
    Box(x + 1, y + 1, X + 1, Y + 1, s.Light);
    if (!caption.empty()) DrawText(caption, x + 5, y - 9, s.Text, 0, 0, s.Face, w - 10);
}

// Steps shared by the sunken field (style 3) and the drop-down field (style 9).
void DrawSunkenBevel(int x, int y, int w, int h) {
    const auto& s = Scheme();
    const int X = x + w;
    const int Y = y + h;
    Fill(x, y, X, Y, s.Face);
    Box(x + 1, y + 1, X - 1, Y - 1, s.ControlFace);
    Line(x, y, X - 1, y, s.Shadow);
    Line(x, y, x, Y - 1, s.Shadow);
    Line(x + 1, y + 1, X - 2, y + 1, s.OuterEdge);
    Line(x + 1, y + 1, x + 1, Y - 2, s.OuterEdge);
    Line(X, Y, X, y, s.Light);
    Line(X, Y, x, Y, s.Light);
}

void DrawSunkenField(int x, int y, int w, int h, const std::string& text) {
    DrawSunkenBevel(x, y, w, h);
    if (!text.empty()) {
        const CaptionPlace at = CentredCaption(x, y, w, h, text, false);
        DrawText(text, at.X, at.Y, Scheme().Text, 0, 1, 0, w - 4);
    }
}

void DrawDropDownField(int x, int y, int w, int h, const std::string& text) {
    DrawSunkenBevel(x, y, w, h);
    DrawText(text, x + 2, Round(y + (h - 20) / 2.0), Scheme().Text, 0, 1, 0, w - h - 4);
    // Two thin spaces centre the triangle; the hot-key mark underlines it.
    DrawPlate(x + w - h + 2, y + 2, h - 4, h - 4, "\xF5\xF5&\x19", 0);
}

// Styles 4 and 10. The rounded variant rounds instead of flooring and sits its thumb one
// pixel higher.
void DrawVerticalScrollBar(int x, int y, int w, int h, const std::string& ratioText, int position,
                           bool rounded) {
    const auto& s = Scheme();
    const int X = x + w;
    const int Y = y + h;
    Fill(x, y, X + 1, Y, s.ControlFace);
    Line(X + 2, y, X + 2, Y, s.OuterEdge);
    for (int e = y; e <= Y - w; e += 2) Line(x + 1, e, X, e + w - 1, s.Light);
    DrawPlate(x + 1, y, w, w, "\x18", 0);
    DrawPlate(x + 1, Y - w, w, w, "\x19", 0);

    const double ratio = PageRatio(ratioText);
    if (ratio <= 0.0) return;  // no sensible page: no thumb
    const int track = h - 2 * w - 4;
    const double thumbReal = track / ratio;
    const int thumb = rounded ? Round(thumbReal) : Floor(thumbReal);
    const double posReal = (track - thumb) * (position - 1.0) / 99.0;
    const int pos = rounded ? Round(posReal) : Floor(posReal);
    if (pos < track) DrawPlate(x + 1, y + w + pos + (rounded ? 2 : 3), w, thumb, "", 0);
}

// Style 8.
void DrawHorizontalScrollBar(int x, int y, int w, int h, const std::string& ratioText, int position) {
    const auto& s = Scheme();
    const int X = x + w;
    const int Y = y + h;
    Fill(x, y, X, Y + 1, s.ControlFace);
    Line(x, Y + 2, X, Y + 2, s.OuterEdge);
    for (int e = x; e <= X - h; e += 2) Line(e, y + 1, e + h - 1, Y, s.Light);
    DrawPlate(x, y + 1, h, h, "\x11", 0);
    DrawPlate(X - h, y + 1, h, h, "\x10", 0);

    const double ratio = PageRatio(ratioText);
    if (ratio <= 0.0) return;
    const int track = w - 2 * h - 4;
    const int thumb = Round(track / ratio);
    const int pos = Round((track - thumb) * (position - 1.0) / 99.0);
    if (pos < track) DrawPlate(x + h + pos + 2, y + 1, thumb, h, "", 0);
}

// Styles 5 and 11: the status panel that doubles as a progress bar. A non-empty text
// asks for the thin sunken frame; the text itself is never shown.
void DrawProgressPanel(int x, int y, int w, int h, const std::string& text, int percent, bool segmented) {
    const auto& s = Scheme();
    const int X = x + w;
    const int Y = y + h;
    if (percent == 0) {
        if (text.empty())
            Fill(x + 2, y + 2, X - 2, Y - 3, s.Face);
        else
            Fill(x, y, X, Y, s.Face);
    } else {
        const int u = Round((w - 4) * static_cast<double>(percent) / 100.0);
        if (segmented) {
            // Blocks of 5 pixels with 1-pixel gaps; the clearing fill cuts the last one.
            for (int d = 2; d <= u; d += 6) Fill(x + d, y + 2, x + d + 4, Y - 3, s.HighlightBack);
            Fill(x + u, y + 2, X - 2, Y - 3, s.Face);
        } else {
            Fill(x + 2, y + 2, x + u + 2, Y - 3, s.HighlightBack);
            Fill(x + u + 3, y + 2, X - 2, Y - 3, s.Face);
        }
    }
    if (!text.empty()) {
        Box(x, y, X, Y, s.Shadow);
        Line(X, Y, X, y, s.Light);
        Line(X, Y, x, Y, s.Light);
    }
}

// Style 6: a 15 x 15 box below y+2 and the label right of it.
void DrawCheckBox(int x, int y, const std::string& label, int value) {
    const auto& s = Scheme();
    Fill(x, y + 2, x + 14, y + 16, s.ControlFace);
    Box(x + 1, y + 3, x + 13, y + 15, s.Light);
    Line(x, y + 2, x + 13, y + 2, s.Shadow);
    Line(x, y + 2, x, y + 15, s.Shadow);
    Line(x + 1, y + 3, x + 12, y + 3, s.OuterEdge);
    Line(x + 1, y + 3, x + 1, y + 14, s.OuterEdge);
    if (value != 0) DrawText("\xAD", x + 1, y - 2, s.ControlText, 0, 1, 0, 0);
    DrawText(label, x + 18, y, s.Text, 0, 0, s.Face, 0);
}

// Style 7: only the value 1 selects (a radio group stores the number of its choice).
void DrawRadioButton(int x, int y, const std::string& label, int value) {
    const auto& s = Scheme();
    platform::FillDisc(x + 6, y + 9, 4, s.ControlFace);
    platform::DrawArc(x + 6, y + 9, 5, std::numbers::pi / 4, 5 * std::numbers::pi / 4, s.Shadow);
    if (value == 1) platform::FillDisc(x + 6, y + 9, 2, s.ControlText);
    DrawText(label, x + 13, y, s.Text, 0, 0, s.Face, 0);
}

// DrawButton style 1: a face with cut corners.
void DrawBevelledButton(int x, int y, int w, int h, const std::string& caption, int state) {
    const auto& s = Scheme();
    const int X = x + w;
    const int Y = y + h;
    const int m = Floor(w / 6.0);
    const int t = Floor(h / 3.0);
    const bool pressed = state != 0;
    Fill(x, y, X, Y, s.Face);

    const int upper = pressed ? s.OuterEdge : s.Light;
    Line(x + m, y, X - m, y, upper);
    Line(x, y + t, x + m, y, upper);
    Line(X, y + t, X - m, y, upper);
    Line(x - 1, y + t, x - 1, Y - t, upper);

    const int lower = pressed ? s.Light : s.OuterEdge;
    Line(x + m, Y, X - m, Y, lower);
    Line(x, Y - t, x + m, Y, lower);
    Line(X, Y - t, X - m, Y, lower);
    Line(X, y + t + 1, X, Y - t - 1, lower);

    if (pressed) {
        Line(x + m, y + 1, X - m, y + 1, s.Shadow);
        Line(x + 1, y + t + 1, x + m, y + 1, s.Shadow);
        Line(X - 1, y + t + 1, X - m, y + 1, s.Shadow);
        Line(x, y + t + 1, x, Y - t, s.Shadow);
    }
    const int inner = pressed ? s.HighlightBack : s.Shadow;
    Line(x + m, Y - 1, X - m, Y - 1, inner);
    Line(x, Y - t - 1, x + m, Y - 1, inner);
    Line(X - 1, Y - t - 1, X - m, Y - 1, inner);
    Line(X - 1, y + t + 1, X - 1, Y - t - 1, inner);

    const CaptionPlace at = CentredCaption(x, y, w, h, caption, pressed);
    DrawText(caption, at.X, at.Y, s.ControlText, 0, 1, 0, w - 4);
}

// DrawButton style 3: one tab, 20 pixels high; the selected one is 2 pixels taller and
// opens into the panel below it.
void DrawTab(int x, int y, const std::string& label, bool selected) {
    const auto& s = Scheme();
    const int n = TextWidth(label, 0);
    const int top = selected ? y - 2 : y;
    Line(x, top + 2, x, y + 19, s.Light);
    platform::PutPixel(x + 1, top + 1, s.Light);
    Line(x + 2, top, x + n + 7, top, s.Light);
    platform::PutPixel(x + n + 8, top + 1, s.OuterEdge);
    Line(x + n + 9, top + 2, x + n + 9, y + 19, s.OuterEdge);
    Line(x + n + 8, top + 2, x + n + 8, y + 19, s.Shadow);
    if (selected) Line(x + 1, y + 20, x + n + 7, y + 20, s.Face);
    DrawText(label, x + 5, selected ? y - 1 : y, s.ControlText, 0, 1, 0, 0);
}

std::vector<std::string> TabLabels(const std::string& caption) {
    std::vector<std::string> labels(1);
    for (const char c : caption) {
        if (c == '|')
            labels.emplace_back();
        else
            labels.back() += c;
    }
    return labels;
}

// DrawButton style 2: the tabs on top of a raised panel. A selection beyond the last
// tab falls back to tab 1, and the caller's variable learns it.
void DrawTabStrip(int x, int y, int w, int h, const std::string& caption, int& selected) {
    const auto& s = Scheme();
    const int X = x + w;
    const int Y = y + h;
    Fill(x, y - 2, X, Y, s.Face);
    Line(x, y + 20, x, Y, s.Light);
    Line(x, y + 20, X, y + 20, s.Light);
    Line(x, Y, X, Y, s.OuterEdge);
    Line(X, y + 20, X, Y, s.OuterEdge);
    Line(x + 1, Y - 1, X - 1, Y - 1, s.Shadow);
    Line(X - 1, y + 20, X - 1, Y - 1, s.Shadow);

    const std::vector<std::string> labels = TabLabels(caption);
    if (selected > static_cast<int>(labels.size())) selected = 1;
    // The selected first tab starts flush with the panel; otherwise the row is inset.
    int position = selected == 1 ? x : x + 2;
    for (size_t i = 0; i < labels.size(); ++i) {
        DrawTab(position, y, labels[i], static_cast<int>(i) + 1 == selected);
        position += TextWidth(labels[i], 0) + 10;
    }
}

// DrawButton style 4: nothing filled, no text. Sunken with h = 1 is the etched separator.
void DrawBevelOutline(int x, int y, int w, int h, int state) {
    const auto& s = Scheme();
    const int X = x + w;
    const int Y = y + h;
    const int box = state == 0 ? s.Shadow : s.Light;
    const int lit = state == 0 ? s.Light : s.Shadow;
    Box(x, y, X, Y, box);
    Line(x, y, X, y, lit);
    Line(x, y, x, Y, lit);
}

// DrawButton style 5: corner radius 4 around (x, y)-(X, Y), in the colour given.
void DrawRoundedOutline(int x, int y, int w, int h, int colour) {
    constexpr double pi = std::numbers::pi;
    const int X = x + w;
    const int Y = y + h;
    platform::DrawArc(x, y, 4, pi / 2, pi, colour);
    platform::DrawArc(x, Y, 4, pi, 3 * pi / 2, colour);
    platform::DrawArc(X, y, 4, 0, pi / 2, colour);
    platform::DrawArc(X, Y, 4, 3 * pi / 2, 0, colour);
    Line(x, y - 4, X, y - 4, colour);
    Line(x - 4, Y, x - 4, y, colour);
    Line(X + 4, y, X + 4, Y, colour);
    Line(x, Y + 4, X, Y + 4, colour);
}

}  // namespace

void DrawFrame(int style, int x, int y, int w, int h, const std::string& text, int value) {
    const PointerHidden hidden;
    switch (style) {
    case 1: DrawCaptionFrame(x, y, w, h, text); break;
    case 2: DrawPlate(x, y, w, h, text, value); break;
    case 3: DrawSunkenField(x, y, w, h, text); break;
    case 4: DrawVerticalScrollBar(x, y, w, h, text, value, false); break;
    case 5: DrawProgressPanel(x, y, w, h, text, value, true); break;
    case 6: DrawCheckBox(x, y, text, value); break;
    case 7: DrawRadioButton(x, y, text, value); break;
    case 8: DrawHorizontalScrollBar(x, y, w, h, text, value); break;
    case 9: DrawDropDownField(x, y, w, h, text); break;
    case 10: DrawVerticalScrollBar(x, y, w, h, text, value, true); break;
    case 11: DrawProgressPanel(x, y, w, h, text, value, false); break;
    default: break;
    }
}

void DrawButton(int style, int x, int y, int w, int h, const std::string& text, int& state) {
    const PointerHidden hidden;
    switch (style) {
    case 1: DrawBevelledButton(x, y, w, h, text, state); break;
    case 2: DrawTabStrip(x, y, w, h, text, state); break;
    case 3: DrawTab(x, y, text, state != 0); break;
    case 4: DrawBevelOutline(x, y, w, h, state); break;
    case 5: DrawRoundedOutline(x, y, w, h, state); break;
    default: break;
    }
}
