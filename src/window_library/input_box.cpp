// The modal input box: a fixed window with a prompt of one or more lines, a one-line
// edit field and the buttons "Ok" and "Annulla". It has its own small line editor; the
// view scrolls by the same rule as the text field's.
#include "window_library/input_box.h"

#include "i18n/translate.h"
#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/message_box.h"
#include "window_library/panels.h"
#include "window_library/screen.h"
#include "window_library/text_field.h"
#include "window_library/windows.h"

namespace {

constexpr int BoxX = 100;
constexpr int BoxY = 100;
constexpr int BoxWidth = 440;
constexpr int FieldTextLimit = 390;  // pixels of text the field shows
constexpr int CaretOnPass = 2500;
constexpr int CaretOffPass = 5000;
constexpr int SelectedCaretColour = 14;

// What the pointer pressed last.
enum Element { NoElement = 0, CloseBoxElement = 1, OkElement = 2, CancelElement = 3, FieldElement = 4 };

}  // namespace

// Mouse, per pass (press = buttons 1, release = buttons 0; other button values do
// nothing over an element):
//
//   band / place                        press                      release while pressed
//   ----------------------------------  -------------------------  ----------------------
//   title, close box 519 < x < 535      close box drawn pressed    Esc
//   title, elsewhere                    release all                release all
//   field 120 < x < 522                 field armed                selection toggled
//   buttons, Ok 339 < x < 426           Ok drawn pressed           Enter
//   buttons, Annulla 433 < x < 520      Annulla drawn pressed      Esc
//   buttons, elsewhere; anywhere else   release all                release all
//
// A press on one element releases the one pressed before, so pressing Ok and sliding
// onto Annulla moves the press there and the release cancels.
std::string InputBox(const std::string& title, const std::string& prompt, const std::string& initial, int icon,
                     bool selectInitial) {
    const ColourSchemeRoles& colours = Library.ColourScheme;
    const std::vector<std::string> lines = SplitMessageLines(prompt);
    const int n = static_cast<int>(lines.size());
    const int fieldY = 15 * n + 155;
    const int buttonY = 15 * n + 185;

    LineEditor editor{initial, static_cast<int>(initial.size()), selectInitial && !initial.empty()};
    const std::string& buffer = editor.Buffer;
    const int& caret = editor.Caret;
    bool& selected = editor.Selected;
    int first = 1;
    int blink = 0;
    int pressed = NoElement;

    auto clearField = [&] {
        HideMouse();
        platform::FillRectangle(123, fieldY + 2, 518, fieldY + 17, colours.Light);
        ShowMouse();
    };
    auto redraw = [&] {
        clearField();
        const std::string shown = VisibleText(buffer, caret, FieldTextLimit, first);
        if (selected)
            DrawText(shown, 124, fieldY, colours.HighlightText, 0, 0, colours.HighlightBack, 0);
        else
            DrawText(shown, 124, fieldY, colours.Text, 0, 1, colours.Face, 0);
    };
    auto drawCaret = [&](bool on) {
        HideMouse();
        const int cx = 124 + CaretOffset(buffer, first, caret);
        const int colour = on ? (selected ? SelectedCaretColour : colours.Text)
                              : (selected ? colours.HighlightBack : colours.Light);
        platform::DrawLine(cx, fieldY + 3, cx, fieldY + 16, colour);
        ShowMouse();
    };
    auto drawElement = [&](int element, int state) {
        switch (element) {
            case CloseBoxElement: DrawFrame(2, 521, 105, 14, 14, "\xCF", state); break;
            case OkElement: DrawFrame(2, 340, buttonY, 85, 22, "Ok", state); break;
            case CancelElement: DrawFrame(2, 434, buttonY, 85, 22, _("Annulla"), state); break;
            default: break;
        }
    };
    auto releaseAll = [&] {
        drawElement(pressed, 0);
        pressed = NoElement;
    };
    auto pressOn = [&](int element) {
        if (pressed == element) return;
        releaseAll();
        pressed = element;
        drawElement(pressed, element == CloseBoxElement ? 2 : 1);
    };

    DrawWindow("\xCF" + title, BoxX, BoxY, BoxWidth, 15 * n + 120, 3, 1, icon);
    DrawFrame(3, 121, fieldY, 400, 19, "", 0);
    clearField();
    for (int k = 1; k <= n; ++k)
        DrawText(FittedTextMiddle(lines[static_cast<size_t>(k - 1)], 1, 400), 120, 15 * k + 130, colours.Text, 1, 1,
                 colours.Face, 400);
    DrawFrame(2, 340, buttonY, 85, 22, "Ok", 0);
    DrawFrame(2, 434, buttonY, 85, 22, _("Annulla"), 0);
    if (!buffer.empty()) redraw();

    int mouseX = -1, mouseY = -1, buttons = 0;
    for (;;) {
        platform::SetPollTimer((blink < CaretOnPass ? CaretOnPass : CaretOffPass) - blink);
        std::string key = ReadKey();
        if (ApplyCaretKey(editor, key)) redraw();

        ++blink;
        if (blink == CaretOnPass) {
            drawCaret(true);
        } else if (blink == CaretOffPass) {
            drawCaret(false);
            blink = 0;
        }

        ReadMouse(mouseX, mouseY, buttons);
        if (mouseY >= 103 && mouseY <= 121) {
            if (mouseX > 519 && mouseX < 535) {
                if (buttons == 1) pressOn(CloseBoxElement);
                else if (buttons == 0 && pressed == CloseBoxElement) key = Keys::Esc;
            } else {
                releaseAll();
            }
        } else if (mouseY >= fieldY && mouseY <= fieldY + 19 && mouseX > 120 && mouseX < 522) {
            if (buttons == 1) {
                pressOn(FieldElement);
            } else if (buttons == 0 && pressed == FieldElement) {
                pressed = NoElement;
                selected = !selected;
                redraw();
            }
        } else if (mouseY >= buttonY && mouseY <= buttonY + 22) {
            if (mouseX > 339 && mouseX < 426) {
                if (buttons == 1) pressOn(OkElement);
                else if (buttons == 0 && pressed == OkElement) key = Keys::Enter;
            } else if (mouseX > 433 && mouseX < 520) {
                if (buttons == 1) pressOn(CancelElement);
                else if (buttons == 0 && pressed == CancelElement) key = Keys::Esc;
            } else {
                releaseAll();
            }
        } else {
            releaseAll();
        }

        if (key == Keys::Esc) return "";
        if (key == Keys::Enter) return buffer;
        if (ApplyTypingKey(editor, key)) redraw();
    }
}
