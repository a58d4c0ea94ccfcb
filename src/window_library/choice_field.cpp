// The list box: a modal scrolling list with check-box items and a scroll bar.
//
// Item mark-up, parsed in this order: an icon prefix "@" and three digits (removed; the
// text moves to offset 20), the indent byte 0xAF (removed; 10 pixels further right),
// then a check mark that stays in the item: 0xAD ticked, 0xA8 not ticked. Toggling
// rewrites that byte in the caller's array, which is how the caller reads the ticks.
//
// Mouse, as the loop sees successive readings (press: buttons = 1, release: buttons = 0;
// the press state remembers what was pressed: list or outside, up arrow, down arrow):
//   reading over     press                             release
//   list rows        select the row; state list        in state list: toggle the mark when
//                                                      left of the text of a check-box
//                                                      item (stay open), else choose it
//   up / down arrow  arrow drawn pressed; state arrow  in that arrow's state: drawn
//                                                      released, one step Up / Down
//   track            a pressed arrow is drawn released, state nothing
//   anywhere else    state outside                     in state outside (or list): cancel
// The highlight follows the pointer over the rows without any button. A pressed arrow is
// drawn released again before any new press is noted.
#include "window_library/choice_field.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstddef>

#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/panels.h"
#include "window_library/screen.h"
#include "window_library/windows.h"

namespace {

constexpr char IndentMark = '\xAF';
constexpr char Ticked = '\xAD';
constexpr char NotTicked = '\xA8';
const std::string TickGlyph = "\xAD";
const std::string UpArrow = "\x18";
const std::string DownArrow = "\x19";
// Three one-pixel spacers push the triangle of a pressed arrow right and down.
const std::string PressedUpArrow = "\x15\x15\x15\x18";
const std::string PressedDownArrow = "\x15\x15\x15\x19";

constexpr int RowHeight = 15;

enum PressState { NothingPressed = 0, ListPressed = 1, UpArrowPressed = 2, DownArrowPressed = 3 };

// The working state of one open list.
struct List {
    ItemArray& Items;
    std::vector<int> Icons;    // icon number per item, 0 = none
    std::vector<int> Offsets;  // text offset per item: 5, 15, 20 or 30
    int X = 0, Y = 0;
    int Top = 1;               // first visible item
    int Selected = 0;
    int Rows = 0;
    int Framed = 0;
    int Width = 0;             // the width argument: the limit of the item texts
    int TextAreaWidth = 0;     // W: the box width less the scroll-bar column
    int BoxHeight = 0;         // V
    int ScrollWidth = 0;
};

int Count(const List& list) { return static_cast<int>(list.Items.size()); }

std::string& ItemText(List& list, int i) { return list.Items[static_cast<size_t>(i - 1)]; }

bool IsCheckBoxItem(const std::string& item) {
    return !item.empty() && (item[0] == Ticked || item[0] == NotTicked);
}

bool HasScrollBar(const List& list) { return Count(list) > list.Rows; }

// The page ratio as a decimal text: the shortest form that reads back as the same value.
std::string PageRatioText(int count, int rows) {
    char buffer[32];
    const double ratio = static_cast<double>(count) / rows;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, ratio);
    return std::string(buffer, result.ptr);
}

void DrawScrollBar(const List& list) {
    if (!HasScrollBar(list)) return;
    const int n = Count(list);
    // The thumb follows the selection, not the first visible row; the first item gives
    // position 0.
    const int position = platform::RoundHalfEven(99.0 * (list.Selected - 1) / (n - 1));
    DrawFrame(4, list.X + list.TextAreaWidth - 2, list.Y + 2, list.ScrollWidth - 1, list.BoxHeight - 2,
              PageRatioText(n, list.Rows), position);
}

int RowY(const List& list, int i) { return list.Y + RowHeight * (i - list.Top); }

bool IsVisible(const List& list, int i) { return i >= list.Top && i <= list.Top + list.Rows - 1 && i >= 1 && i <= Count(list); }

void DrawRowLook(List& list, int i, bool highlighted) {
    const ColourSchemeRoles& scheme = Library.ColourScheme;
    const std::string& item = ItemText(list, i);
    const int x0 = list.X + list.Offsets[static_cast<size_t>(i - 1)];
    const int y0 = RowY(list, i);
    const int textColour = highlighted ? scheme.HighlightText : scheme.ItemText;
    if (IsCheckBoxItem(item)) {
        DrawText(item.substr(1), x0 + 20, y0, textColour, 0, 1, scheme.Face, list.Width);
        if (highlighted) platform::FillRectangle(x0 + 6, y0 + 6, x0 + 14, y0 + 14, scheme.Face);
        else platform::DrawRectangle(x0 + 5, y0 + 5, x0 + 15, y0 + 15, scheme.ItemText);
        if (item[0] == Ticked) DrawText(TickGlyph, x0 + 4, y0 - 1, scheme.ItemText, 0, 1, scheme.Face, 0);
    } else {
        DrawText(item, x0, y0, textColour, 0, 1, scheme.Face, list.Width);
    }
    const int icon = list.Icons[static_cast<size_t>(i - 1)];
    if (icon > 0) DrawIcon(icon, x0 - 17, y0 + 2, 16);
}

void FillBar(const List& list, int i, int colour) {
    const int y0 = RowY(list, i);
    const int right = list.X + list.TextAreaWidth - list.Framed - (HasScrollBar(list) ? 3 : 2);
    platform::FillRectangle(list.X + 3, y0 + 3, right, y0 + 17, colour);
}

void Highlight(List& list, int i) {
    if (!IsVisible(list, i)) return;
    HideMouse();
    FillBar(list, i, Library.ColourScheme.HighlightBack);
    DrawRowLook(list, i, true);
    ShowMouse();
}

void RemoveHighlight(List& list, int i) {
    if (!IsVisible(list, i)) return;
    HideMouse();
    FillBar(list, i, Library.ColourScheme.Face);
    DrawRowLook(list, i, false);
    ShowMouse();
}

void RedrawAll(List& list) {
    HideMouse();
    platform::FillRectangle(list.X + 2, list.Y + 2, list.X + list.TextAreaWidth - 2, list.Y + list.BoxHeight - 1,
                            Library.ColourScheme.Face);
    DrawScrollBar(list);
    for (int i = list.Top; i <= std::min(Count(list), list.Top + list.Rows - 1); ++i) DrawRowLook(list, i, false);
    Highlight(list, list.Selected);
    ShowMouse();
}

void MoveSelection(List& list, int k) {
    HideMouse();
    RemoveHighlight(list, list.Selected);
    list.Selected = k;
    Highlight(list, k);
    DrawScrollBar(list);
    ShowMouse();
}

void ToggleMark(List& list) {
    if (list.Selected < 1) return;
    std::string& item = ItemText(list, list.Selected);
    if (!IsCheckBoxItem(item)) return;
    item[0] = item[0] == Ticked ? NotTicked : Ticked;
    Highlight(list, list.Selected);
}

void StepUp(List& list) {
    if (list.Selected <= 1) return;
    HideMouse();
    RemoveHighlight(list, list.Selected);
    --list.Selected;
    if (list.Selected < list.Top) {
        list.Top = list.Selected;
        RedrawAll(list);
    } else {
        DrawScrollBar(list);
        Highlight(list, list.Selected);
    }
    ShowMouse();
}

void StepDown(List& list) {
    if (list.Selected >= Count(list)) return;
    HideMouse();
    RemoveHighlight(list, list.Selected);
    ++list.Selected;
    if (list.Selected > list.Top + list.Rows - 1) {
        ++list.Top;
        RedrawAll(list);
    } else {
        DrawScrollBar(list);
        Highlight(list, list.Selected);
    }
    ShowMouse();
}

// The scroll arrows as plates: pressed (a smaller plate with the triangle pushed by
// spacers) or released (the plate the scroll bar itself draws).
void DrawUpArrow(const List& list, bool pressed) {
    const int left = list.X + list.TextAreaWidth - 1;
    if (pressed) DrawFrame(2, left, list.Y + 2, list.ScrollWidth - 2, list.ScrollWidth - 2, PressedUpArrow, 2);
    else DrawFrame(2, left, list.Y + 2, list.ScrollWidth - 1, list.ScrollWidth - 1, UpArrow, 0);
}

void DrawDownArrow(const List& list, bool pressed) {
    const int left = list.X + list.TextAreaWidth - 1;
    const int top = list.Y + list.BoxHeight - list.ScrollWidth + 1;
    if (pressed) DrawFrame(2, left, top, list.ScrollWidth - 2, list.ScrollWidth - 2, PressedDownArrow, 2);
    else DrawFrame(2, left, top, list.ScrollWidth - 1, list.ScrollWidth - 1, DownArrow, 0);
}

void ReleaseArrow(const List& list, int& state) {
    if (state == UpArrowPressed) DrawUpArrow(list, false);
    else if (state == DownArrowPressed) DrawDownArrow(list, false);
    else return;
    state = NothingPressed;
}

}  // namespace

int ListBox(ItemArray& items, int& x, int& y, int& top, int& framed, int& rows, int width, int& scrollWidth,
            int& save) {
    List list{items, std::vector<int>(items.size(), 0), std::vector<int>(items.size(), 5)};
    const int n = Count(list);

    // Parsing and the text width. Without a width argument the width starts from item 1
    // as passed, so an icon prefix on it widens the box by the prefix's four characters.
    int textWidth = width;
    if (width == 0) textWidth = n > 0 ? TextWidth(items[0], 0) : 0;
    for (size_t i = 0; i < items.size(); ++i) {
        std::string& item = items[i];
        const int icon = StripIconPrefix(item);
        if (icon >= 0) {
            if (!Library.IconFile.empty()) list.Icons[i] = icon;
            list.Offsets[i] = 20;
        }
        if (!item.empty() && item[0] == IndentMark) {
            item.erase(0, 1);
            list.Offsets[i] += 10;
        }
        if (width == 0) textWidth = std::max(textWidth, TextWidth(item, 0));
    }

    // In and out arguments. A row count below 1 is taken as 1, which keeps the page
    // ratio of the scroll bar finite; only an empty list ends up with no rows.
    if (rows < 1) rows = 1;
    if (rows > n) rows = n;
    if (top < 1) top = 1;
    if (top > n) top = n;
    list.Selected = top;
    if (n > 0) top = std::min(top, n - rows + 1);
    if (framed != 0) framed = 1;

    const int boxWidth = textWidth + 40;
    list.X = x;
    list.Y = y;
    list.Top = std::max(top, 1);
    list.Rows = rows;
    list.Framed = framed;
    list.Width = width;
    list.BoxHeight = rows * RowHeight + 4;

    std::vector<uint8_t> saved;
    if (save != 0) {
        if (SavedBlockWords(boxWidth, framed + list.BoxHeight + 2) <= MaxSavedBlockWords)
            saved = platform::SaveBlock(x, y, x + boxWidth + 1, y + framed + list.BoxHeight + 1);
        else
            save = 0;
    }

    HideMouse();
    if (framed != 0) {
        DrawFrame(3, x, y, boxWidth, list.BoxHeight + 2, "", 0);
    } else {
        platform::FillRectangle(x, y, x + boxWidth, y + list.BoxHeight + 1, Library.ColourScheme.Face);
        platform::DrawRectangle(x, y, x + boxWidth, y + list.BoxHeight + 1, Library.ColourScheme.OuterEdge);
    }
    if (n > rows) {
        list.TextAreaWidth = boxWidth - scrollWidth;
    } else {
        list.TextAreaWidth = boxWidth;
        scrollWidth = 0;
    }
    list.ScrollWidth = scrollWidth;
    RedrawAll(list);
    ShowMouse();

    int mouseX = 0, mouseY = 0, buttons = 0;    // what ReadMouse stores into
    int lastX = 0, lastY = 0, lastButtons = 0;  // the last reading that changed
    int state = NothingPressed;

    auto leave = [&](int result) {
        if (save != 0 && !saved.empty()) {
            HideMouse();
            platform::PutBlock(list.X, list.Y, saved.data(), saved.size());
            ShowMouse();
        }
        x = lastX;
        y = lastY;
        top = list.Top;
        return result;
    };

    const int listLeft = list.X + 3;
    const int listRight = list.X + list.TextAreaWidth - list.Framed - 1;
    const int listTop = list.Y + 3;
    const int listBottom = list.Y + list.BoxHeight - 2;
    const int barLeft = list.X + list.TextAreaWidth - 2;
    const int barRight = list.X + list.TextAreaWidth + list.ScrollWidth - 2;

    for (;;) {
        const std::string key = ReadKey();
        if (key == Keys::Esc) return leave(0);
        if (key == Keys::Backspace && list.Framed == 0) return leave(255);
        if (key == Keys::Enter) return leave(list.Selected);
        if (key == Keys::Space) ToggleMark(list);

        std::string arrow = key;
        ReadMouse(mouseX, mouseY, buttons);
        if (mouseX != lastX || mouseY != lastY || buttons != lastButtons) {
            lastX = mouseX;
            lastY = mouseY;
            lastButtons = buttons;
            const bool press = buttons == 1;
            const bool release = buttons == 0;
            if (mouseX >= listLeft && mouseX <= listRight && mouseY >= listTop && mouseY <= listBottom) {
                const int under = std::min(list.Top + (mouseY - list.Y - 3) / RowHeight, n);
                if (under != list.Selected) MoveSelection(list, under);
                if (press) {
                    ReleaseArrow(list, state);
                    state = ListPressed;
                } else if (release && state == ListPressed) {
                    if (list.Selected < 1) continue;
                    const int textStart = list.X + list.Offsets[static_cast<size_t>(list.Selected - 1)] + 20;
                    if (mouseX < textStart && IsCheckBoxItem(ItemText(list, list.Selected))) {
                        ToggleMark(list);
                        state = NothingPressed;
                    } else {
                        return leave(list.Selected);
                    }
                }
            } else if (HasScrollBar(list) && mouseX >= barLeft && mouseX <= barRight && mouseY >= list.Y + 3 &&
                       mouseY <= list.Y + list.BoxHeight) {
                const bool overUp = mouseY <= list.Y + list.ScrollWidth + 1;
                const bool overDown = mouseY >= list.Y + list.BoxHeight - list.ScrollWidth;
                if (overUp || overDown) {
                    const int armed = overUp ? UpArrowPressed : DownArrowPressed;
                    if (press) {
                        ReleaseArrow(list, state);
                        state = armed;
                        if (overUp) DrawUpArrow(list, true);
                        else DrawDownArrow(list, true);
                    } else if (release && state == armed) {
                        // The release answers the press once; the arrow is disarmed.
                        ReleaseArrow(list, state);
                        arrow = overUp ? Keys::Up : Keys::Down;
                    }
                } else {
                    ReleaseArrow(list, state);
                }
            } else {
                if (press) {
                    ReleaseArrow(list, state);
                    state = ListPressed;
                } else if (release && state == ListPressed) {
                    return leave(0);
                }
            }
        }

        if (arrow == Keys::Up) StepUp(list);
        else if (arrow == Keys::Down) StepDown(list);
    }
}
