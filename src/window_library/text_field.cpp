// The one-line text field that the item editors open over a value: a sunken field with
// a blinking caret, a whole-text selection and horizontal scrolling.
#include "window_library/text_field.h"

#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/panels.h"
#include "window_library/screen.h"

namespace {

// The caret blinks by loop passes, not by time: it shows at the first count and goes
// at the second, which also starts the count again. The loop tells the platform how many
// polls remain until the next change (SetPollTimer), so an idle window may wait for them.
constexpr int CaretOnPass = 2500;
constexpr int CaretOffPass = 5000;
// Over selected text the caret is drawn in this fixed palette colour (yellow), which
// stands out on the highlight whatever the scheme.
constexpr int SelectedCaretColour = 14;

bool IsPrintable(const std::string& key, bool cp437Letters) {
    if (key.size() != 1) return false;
    const auto byte = static_cast<unsigned char>(key[0]);
    if (byte >= 32 && byte <= 126) return true;
    return cp437Letters && byte >= 128 && HasGlyph(byte);
}

}  // namespace

bool ApplyCaretKey(LineEditor& editor, const std::string& key) {
    const int length = static_cast<int>(editor.Buffer.size());
    if (key == Keys::Left) {
        if (editor.Caret > 0) --editor.Caret;
    } else if (key == Keys::Right) {
        if (editor.Caret < length) ++editor.Caret;
    } else if (key == Keys::Home) {
        editor.Caret = 0;
    } else if (key == Keys::End) {
        editor.Caret = length;
    } else if (key == Keys::Del) {
        if (editor.Buffer.empty()) return false;
        if (editor.Selected) {
            editor.Buffer.clear();
            editor.Caret = 0;
        } else if (editor.Caret < length) {
            editor.Buffer.erase(static_cast<size_t>(editor.Caret), 1);
        }
    } else {
        return false;
    }
    editor.Selected = false;
    return true;
}

bool ApplyTypingKey(LineEditor& editor, const std::string& key, bool cp437Letters) {
    if (key == Keys::Backspace) {
        if (editor.Buffer.empty()) return false;
        if (editor.Selected) {
            editor.Buffer.clear();
            editor.Caret = 0;
        } else if (editor.Caret > 0) {
            editor.Buffer.erase(static_cast<size_t>(editor.Caret - 1), 1);
            --editor.Caret;
        }
    } else if (IsPrintable(key, cp437Letters)) {
        if (editor.Selected) {
            editor.Buffer.clear();
            editor.Caret = 0;
        }
        editor.Buffer.insert(static_cast<size_t>(editor.Caret), key);
        ++editor.Caret;
    } else {
        return false;
    }
    editor.Selected = false;
    return true;
}

// The view keeps the character just left of the caret as its first one and then takes
// in as many characters further left as fit, so that the caret stays in sight and, with
// the caret at the end, the view ends with the last character.
std::string VisibleText(const std::string& buffer, int caret, int limit, int& first) {
    first = 1;
    if (TextWidth(buffer, 0) <= limit) return buffer;

    std::string shown;
    if (caret <= 0) {
        shown = buffer;
    } else {
        first = caret;
        shown = buffer.substr(static_cast<size_t>(caret - 1));
    }
    if (TextWidth(shown, 0) > limit) {
        while (!shown.empty() && TextWidth(shown, 0) > limit) shown.pop_back();
        return shown;
    }
    while (first > 1) {
        --first;
        shown.insert(shown.begin(), buffer[static_cast<size_t>(first - 1)]);
        if (TextWidth(shown, 0) > limit) break;
    }
    if (TextWidth(shown, 0) > limit) {
        shown.erase(shown.begin());
        ++first;
    }
    return shown;
}

int CaretOffset(const std::string& buffer, int first, int caret) {
    if (caret < first) return 0;
    return TextWidth(buffer.substr(static_cast<size_t>(first - 1), static_cast<size_t>(caret - first + 1)), 0);
}

// Keys: Left / Right move the caret, Home / End jump to the ends (all four drop the
// selection), Del and Backspace remove a character or, while the text is selected, the
// whole text; a printable character replaces a selected text or is inserted at the
// caret. Enter returns the buffer, Esc the initial text.
//
// Mouse: a press inside the field arms it; a release inside while armed toggles the
// selection. Leaving the field keeps the arming, so press inside, release outside and
// come back with the button up also toggles.
std::string TextField(int x, int y, int w, int h, const std::string& text) {
    return TextField(x, y, w, h, text, TextFieldOptions{}, nullptr);
}

// With StopAtUntypable, Keys::Untypable ends the edit like Enter, telling it through end.
std::string TextField(int x, int y, int w, int h, const std::string& text, const TextFieldOptions& options,
                      TextFieldEnd* end) {
    if (h < 19) h = 19;
    const ColourSchemeRoles& colours = Library.ColourScheme;

    LineEditor editor{text, static_cast<int>(text.size()), options.SelectText && !text.empty()};
    std::string& buffer = editor.Buffer;
    int& caret = editor.Caret;
    bool& selected = editor.Selected;
    int first = 1;
    int blink = 0;
    bool armed = false;

    auto clearInterior = [&] {
        HideMouse();
        platform::FillRectangle(x + 2, y + 2, x + w - 3, y + h - 2, colours.Light);
        ShowMouse();
    };
    // The caret is not drawn here; it comes back at the next blink.
    auto redraw = [&] {
        clearInterior();
        const std::string shown = VisibleText(buffer, caret, w - 10, first);
        if (selected)
            DrawText(shown, x + 3, y, colours.HighlightText, 0, 0, colours.HighlightBack, 0);
        else
            DrawText(shown, x + 3, y, colours.Text, 0, 1, colours.Face, 0);
    };
    auto drawCaret = [&](bool on) {
        HideMouse();
        const int cx = x + CaretOffset(buffer, first, caret) + 3;
        const int colour = on ? (selected ? SelectedCaretColour : colours.Text)
                              : (selected ? colours.HighlightBack : colours.Light);
        platform::DrawLine(cx, y + 3, cx, y + h - 3, colour);
        ShowMouse();
    };

    DrawFrame(3, x, y, w, h, "", 0);
    clearInterior();
    if (!text.empty()) redraw();

    int mouseX = -1, mouseY = -1, buttons = 0;
    for (;;) {
        platform::SetPollTimer((blink < CaretOnPass ? CaretOnPass : CaretOffPass) - blink);
        const std::string key = ReadKey();
        if (ApplyCaretKey(editor, key)) redraw();

        ++blink;
        if (blink == CaretOnPass) {
            drawCaret(true);
        } else if (blink == CaretOffPass) {
            drawCaret(false);
            blink = 0;
        }

        ReadMouse(mouseX, mouseY, buttons);
        if (mouseX >= x && mouseX <= x + w && mouseY >= y && mouseY <= y + h) {
            if (buttons == 1) {
                armed = true;
            } else if (buttons == 0 && armed) {
                selected = !selected;
                redraw();
                armed = false;
            }
        }

        const auto finish = [&](TextFieldEnd how) {
            if (end != nullptr) *end = how;
        };
        if (key == Keys::Esc) {
            finish(TextFieldEnd::Esc);
            return text;
        }
        if (key == Keys::Enter) {
            finish(TextFieldEnd::Enter);
            return buffer;
        }
        if (options.StopAtUntypable && key == Keys::Untypable) {
            finish(TextFieldEnd::Untypable);
            return buffer;
        }
        if (ApplyTypingKey(editor, key, options.Cp437Letters)) redraw();
    }
}
