// The pop-up menu: a raised box of items picked with the mouse or the keyboard.
//
// Item mark-up (first byte of the item, after any icon prefix):
//   "-" (the whole item)  separator, 5 pixels high, never highlighted, skipped by Up/Down
//   0x9C                  disabled: engraved text, greyed icon; cannot be chosen
//   0xAD                  ticked: check mark left of the text
//   "%"                   ticked and disabled
//   ">"                   opens a sub-menu: right triangle at the right edge
//   "*"                   radio item: filled dot left of the text
//   anything else         plain item, drawn whole
//
// Mouse, as the loop sees successive readings (only buttons = 1 counts as a press):
//   reading              inside the box                      outside the box
//   any change           highlight follows the pointer       -
//   buttons = 1          note a press                        note a press
//   noted, buttons != 0  -                                   highlight removed
//   noted, buttons = 0   exit with the item under the        highlight removed, exit 0
//                        pointer (0 over a separator)
// An exit on a disabled item is refused and the menu stays open.
#include "window_library/menus.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>

#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/screen.h"
#include "window_library/windows.h"

namespace {

constexpr char DisabledMark = '\x9C';
constexpr char CheckMark = '\xAD';
constexpr char CheckedDisabledMark = '%';
constexpr char SubMenuMark = '>';
constexpr char RadioMark = '*';
const std::string SubMenuArrow = "\x10";
const std::string CheckGlyph = "\xAD";

constexpr int ItemHeight = 16;
constexpr int SeparatorHeight = 5;

enum class ItemKind { Separator, Plain, Disabled, Checked, CheckedDisabled, SubMenu, Radio };

ItemKind KindOf(const std::string& item) {
    if (item == "-") return ItemKind::Separator;
    if (item.empty()) return ItemKind::Plain;
    switch (item[0]) {
        case DisabledMark: return ItemKind::Disabled;
        case CheckMark: return ItemKind::Checked;
        case CheckedDisabledMark: return ItemKind::CheckedDisabled;
        case SubMenuMark: return ItemKind::SubMenu;
        case RadioMark: return ItemKind::Radio;
        default: return ItemKind::Plain;
    }
}

bool CannotBeChosen(const std::string& item) {
    return !item.empty() && (item[0] == DisabledMark || item[0] == CheckedDisabledMark);
}

int HeightOf(const std::string& item) { return item == "-" ? SeparatorHeight : ItemHeight; }

// Upper case as the menu compares hot keys: only a to z change.
char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The letter after the first "&", or 0 when the item has none.
char HotKeyOf(const std::string& item) {
    const size_t mark = item.find('&');
    if (mark == std::string::npos || mark + 1 >= item.size()) return 0;
    return UpperCase(item[mark + 1]);
}

// The working state of one open menu.
struct Menu {
    ItemArray& Items;
    std::vector<int> Icons;  // icon number per item, 0 = none
    int X = 0, Y = 0;        // top-left corner of the box
    int BoxWidth = 0;        // b
    int Height = 0;          // g
    int TextColumn = 10;     // c
};

int Count(const Menu& menu) { return static_cast<int>(menu.Items.size()); }

const std::string& ItemText(const Menu& menu, int v) { return menu.Items[static_cast<size_t>(v - 1)]; }

// Offset of item v from the top of the box: the running height of items 1..v less 15.
int ItemOffset(const Menu& menu, int v) {
    int sum = 0;
    for (int i = 1; i <= v; ++i) sum += HeightOf(ItemText(menu, i));
    return sum - 15;
}

void DrawItemLook(const Menu& menu, int v, bool highlighted) {
    const ColourSchemeRoles& scheme = Library.ColourScheme;
    const std::string& item = ItemText(menu, v);
    const ItemKind kind = KindOf(item);
    const int e = ItemOffset(menu, v);
    const int textX = menu.X + menu.TextColumn;
    const int textY = menu.Y + e;
    const std::string shown = kind == ItemKind::Plain ? item : item.substr(1);
    const int icon = menu.Icons[static_cast<size_t>(v - 1)];
    const int normal = highlighted ? scheme.HighlightText : scheme.ItemText;
    const int greyed = highlighted ? scheme.InactiveTitleText : scheme.DisabledText;

    auto text = [&](int colour, int dx, int dy) {
        DrawText(shown, textX + dx, textY + dy, colour, 0, 1, scheme.Face, 0);
    };
    // Disabled text is engraved: a light copy one pixel right and down, the grey text on
    // it; under the highlight bar the plain grey text alone.
    auto disabledText = [&]() {
        if (!highlighted) text(scheme.Light, 1, 1);
        text(greyed, 0, 0);
    };

    switch (kind) {
        case ItemKind::Separator:
            return;
        case ItemKind::Plain:
            text(normal, 0, 0);
            if (icon > 0) DrawIcon(icon, menu.X + 3, textY + 1, 16);
            break;
        case ItemKind::Disabled:
            disabledText();
            if (icon > 0) DrawDisabledIcon(icon, menu.X + 3, textY + 1, 16);
            break;
        case ItemKind::Checked:
            text(normal, 0, 0);
            DrawText(CheckGlyph, menu.X + 3, textY, normal, 0, 1, scheme.Face, 0);
            break;
        case ItemKind::CheckedDisabled:
            disabledText();
            DrawText(CheckGlyph, menu.X + 3, textY, greyed, 0, 1, scheme.Face, 0);
            break;
        case ItemKind::SubMenu:
            text(normal, 0, 0);
            DrawText(SubMenuArrow, menu.X + menu.BoxWidth - 10, textY, normal, 0, 1, scheme.Face, 0);
            break;
        case ItemKind::Radio:
            text(normal, 0, 0);
            platform::FillDisc(menu.X + 7, textY + 10, 2, normal);
            break;
    }
}

void FillBar(const Menu& menu, int v, int colour) {
    const int e = ItemOffset(menu, v);
    platform::FillRectangle(menu.X + 3, menu.Y + e + 2, menu.X + menu.BoxWidth - 3, menu.Y + e + 17, colour);
}

void Highlight(const Menu& menu, int v) {
    if (v < 1 || v > Count(menu) || KindOf(ItemText(menu, v)) == ItemKind::Separator) return;
    HideMouse();
    FillBar(menu, v, Library.ColourScheme.HighlightBack);
    DrawItemLook(menu, v, true);
    ShowMouse();
}

void RemoveHighlight(const Menu& menu, int v) {
    if (v < 1 || v > Count(menu) || KindOf(ItemText(menu, v)) == ItemKind::Separator) return;
    HideMouse();
    FillBar(menu, v, Library.ColourScheme.Face);
    DrawItemLook(menu, v, false);
    ShowMouse();
}

void DrawSeparator(const Menu& menu, int e) {
    const ColourSchemeRoles& scheme = Library.ColourScheme;
    const int left = menu.X + 5;
    const int right = menu.X + menu.BoxWidth - 5;
    const int top = menu.Y + e;
    platform::FillRectangle(left, top, right, top + 1, scheme.Face);
    platform::DrawRectangle(left, top, right, top + 1, scheme.Light);
    platform::DrawLine(left, top, right, top, scheme.Shadow);
    platform::DrawLine(left, top, left, top + 1, scheme.Shadow);
}

void DrawMenu(const Menu& menu, int quiet) {
    const int face = Library.ColourScheme.Face;
    HideMouse();
    if (quiet == 0) {
        // The roll-down: the box grows 8 pixels a step.
        for (int v = 1; v <= menu.Height; v += 8) {
            platform::FillRectangle(menu.X, menu.Y, menu.X + menu.BoxWidth, menu.Y + v, face);
            DrawWindow("", menu.X, menu.Y, menu.BoxWidth, v, 2, 1, 0);
        }
    }
    platform::FillRectangle(menu.X, menu.Y, menu.X + menu.BoxWidth, menu.Y + menu.Height, face);
    DrawWindow("", menu.X, menu.Y, menu.BoxWidth, menu.Height, 2, 1, 0);
    int e = 0;
    for (int v = 1; v <= Count(menu); ++v) {
        if (KindOf(ItemText(menu, v)) == ItemKind::Separator) {
            e += 4;
            DrawSeparator(menu, e);
            e += 1;
        } else {
            e += 1;
            DrawItemLook(menu, v, false);
            e += 15;
        }
    }
    ShowMouse();
}

bool HasChoosableRow(const Menu& menu) {
    for (const std::string& item : menu.Items)
        if (KindOf(item) != ItemKind::Separator) return true;
    return false;
}

// One step of Up (step -1) or Down (step +1) with wrap-around, skipping separators.
int StepSelection(const Menu& menu, int v, int step) {
    const int n = Count(menu);
    do {
        v += step;
        if (v < 1) v = n;
        if (v > n) v = 1;
    } while (KindOf(ItemText(menu, v)) == ItemKind::Separator);
    return v;
}

// The item whose running height first reaches dy (pointer y less the box top).
int ItemAt(const Menu& menu, int dy) {
    int sum = 0;
    for (int v = 1; v <= Count(menu); ++v) {
        sum += HeightOf(ItemText(menu, v));
        if (sum >= dy) return v;
    }
    return Count(menu);
}

void PutBack(const std::vector<uint8_t>& block, int x, int y) {
    if (block.empty()) return;
    HideMouse();
    platform::PutBlock(x, y, block.data(), block.size());
    ShowMouse();
}

}  // namespace

int StripIconPrefix(std::string& item) {
    if (item.size() < 4 || item[0] != '@') return -1;
    int number = 0;
    for (size_t i = 1; i <= 3; ++i) {
        if (item[i] < '0' || item[i] > '9') return -1;
        number = number * 10 + (item[i] - '0');
    }
    item.erase(0, 4);
    return number;
}

int SavedBlockWords(int boxWidth, int height) {
    const int bytesPerPlaneRow = (boxWidth + 8) >= 0 ? (boxWidth + 8) / 8 : 0;
    return (bytesPerPlaneRow * height * 4 + 5) / 2;
}

int PopupMenu(ItemArray& items, int& x, int& y, int initial, int quiet, int& mode, int& save) {
    Menu menu{items, std::vector<int>(items.size(), 0)};
    const int n = Count(menu);

    // Layout. The width starts from item 1 as passed, prefix and all, so a menu whose
    // first item carries an icon prefix can come out four characters wider.
    int widest = n > 0 ? TextWidth(items[0], 0) : 0;
    bool anyIconPrefix = false;
    bool anyMarkColumn = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const int icon = StripIconPrefix(items[i]);
        if (icon >= 0) {
            anyIconPrefix = true;
            if (!Library.IconFile.empty()) {
                const ItemKind kind = KindOf(items[i]);
                if (kind == ItemKind::Plain || kind == ItemKind::Disabled) menu.Icons[i] = icon;
            }
        }
        widest = std::max(widest, TextWidth(items[i], 0));
        const ItemKind kind = KindOf(items[i]);
        if (kind == ItemKind::Checked || kind == ItemKind::CheckedDisabled || kind == ItemKind::Radio)
            anyMarkColumn = true;
    }
    menu.BoxWidth = widest + 45;
    if (anyIconPrefix && !Library.IconFile.empty()) menu.TextColumn = 25;
    else if (anyMarkColumn) menu.TextColumn = 15;
    else menu.TextColumn = 10;
    menu.Height = 5;
    for (const std::string& item : items) menu.Height += HeightOf(item);

    if (x + menu.BoxWidth > platform::ScreenWidth) x = platform::ScreenWidth - menu.BoxWidth;
    if (y + menu.Height > platform::ScreenHeight) y = platform::ScreenHeight - menu.Height;
    menu.X = x;
    menu.Y = y;

    std::vector<uint8_t> saved;
    if (save != 0) {
        if (SavedBlockWords(menu.BoxWidth, menu.Height + 2) <= MaxSavedBlockWords)
            saved = platform::SaveBlock(x, y, x + menu.BoxWidth + 1, y + menu.Height + 1);
        else
            save = 0;
    }

    DrawMenu(menu, quiet);

    int v = 0;
    if (initial > 0 && HasChoosableRow(menu)) {
        // A start item past the end is taken as the last item.
        v = std::min(initial, n);
        while (KindOf(ItemText(menu, v)) == ItemKind::Separator) v = v - 1 < 1 ? n : v - 1;
        Highlight(menu, v);
    }

    int mouseX = 0, mouseY = 0, buttons = 0;           // what ReadMouse stores into
    int lastX = 0, lastY = 0, lastButtons = 0;         // the last reading that changed
    bool pressNoted = false;

    auto leave = [&](int result) {
        if (save != 0) PutBack(saved, menu.X, menu.Y);
        x = lastX;
        y = lastY;
        return result;
    };

    for (;;) {
        bool exiting = false;
        const std::string key = ReadKey();
        if (key == Keys::Esc) {
            v = 0;
            exiting = true;
        } else if (key == Keys::Backspace && quiet == 0) {
            return leave(255);
        } else if (key == Keys::Enter && v > 0) {
            exiting = true;
        } else if (key.size() == 1) {
            const char wanted = UpperCase(key[0]);
            for (int i = 1; i <= n; ++i) {
                if (HotKeyOf(ItemText(menu, i)) == wanted) {
                    RemoveHighlight(menu, v);
                    v = i;
                    exiting = true;
                    break;
                }
            }
        } else if (key.size() == 2 && key[0] == '\0') {
            std::string extended = key;
            if (mode == 0) {
                if (extended == Keys::Left) extended = Keys::Up;
                else if (extended == Keys::Right) extended = Keys::Down;
            } else if (mode == 1) {
                if (extended == Keys::Left) extended = Keys::Up;
            } else if (mode == 2) {
                if (extended == Keys::Right) extended = Keys::Down;
            }
            if (extended == Keys::Up || extended == Keys::Down) {
                if (HasChoosableRow(menu)) {
                    RemoveHighlight(menu, v);
                    v = StepSelection(menu, v, extended == Keys::Up ? -1 : 1);
                    Highlight(menu, v);
                }
                continue;
            }
            if (extended == Keys::Left || extended == Keys::Right) {
                // A sub-menu opened to the side (modes 1 and 2) leaves its parent on the
                // screen, so only modes 0 and 3 put the screen back here.
                if (save != 0 && (mode == 0 || mode == 3)) PutBack(saved, menu.X, menu.Y);
                if (extended == Keys::Left) {
                    mode = 0;
                    return 0;
                }
                mode = 1;
                return v;
            }
        }

        if (!exiting) {
            ReadMouse(mouseX, mouseY, buttons);
            if (mouseX != lastX || mouseY != lastY || buttons != lastButtons) {
                lastX = mouseX;
                lastY = mouseY;
                lastButtons = buttons;
                const bool inside = mouseX >= menu.X && mouseX <= menu.X + menu.BoxWidth &&
                                    mouseY >= menu.Y && mouseY <= menu.Y + menu.Height - 5;
                if (inside) {
                    const int under = ItemAt(menu, mouseY - menu.Y);
                    if (under != v) {
                        RemoveHighlight(menu, v);
                        if (under >= 1 && KindOf(ItemText(menu, under)) == ItemKind::Separator) {
                            v = 0;
                        } else {
                            v = under;
                            Highlight(menu, v);
                        }
                    }
                    if (buttons == 1) pressNoted = true;
                    if (buttons == 0 && pressNoted) exiting = true;
                } else {
                    if (buttons == 1) pressNoted = true;
                    if (pressNoted) {
                        RemoveHighlight(menu, v);
                        v = 0;
                        if (buttons == 0) exiting = true;
                    }
                }
            }
        }

        if (exiting) {
            pressNoted = false;
            if (v >= 1 && v <= n && CannotBeChosen(ItemText(menu, v))) continue;
            return leave(v);
        }
    }
}
