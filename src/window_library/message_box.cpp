// The modal message box: a centred window with a close box, an optional 32 x 32 body
// icon, lines of text and a row of one to three buttons from a fixed set.
#include "window_library/message_box.h"

#include <algorithm>
#include <array>

#include "i18n/translate.h"
#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/panels.h"
#include "window_library/screen.h"
#include "window_library/windows.h"

namespace {

constexpr char CloseBoxMark = '\xCF';
constexpr int ButtonWidth = 85;
constexpr int ButtonHeight = 22;
constexpr int MaxBoxWidth = 630;
constexpr int MaxBoxHeight = 460;

// One button set: its buttons left to right, the one Enter chooses, the narrowest box
// that still holds the row of buttons.
struct ButtonSet {
    std::vector<int> Codes;
    int EnterCode;
    int MinimumWidth;
};

const std::array<ButtonSet, 6> ButtonSets = {{
    {{OkButton}, OkButton, 95},
    {{OkButton, CancelButton}, OkButton, 190},
    {{EndButton, RetryButton, IgnoreButton}, RetryButton, 280},
    {{YesButton, NoButton, CancelButton}, YesButton, 280},
    {{YesButton, NoButton}, YesButton, 190},
    {{RetryButton, CancelButton}, RetryButton, 190},
}};

// Left edges of the plates relative to the unrounded centre of the box, for one, two
// and three buttons.
const std::vector<double>& ButtonOffsets(size_t count) {
    static const std::array<std::vector<double>, 4> offsets = {{
        {}, {-43.0}, {-90.0, 5.0}, {-133.0, -43.0, 48.0},
    }};
    return offsets[std::min<size_t>(count, 3)];
}

// Where a press or release counts for each plate, inclusive, relative to the same
// centre. The outer buttons answer over their 85 pixels; the single or middle button is
// symmetric about the centre and so answers one pixel further right, over its outer edge.
struct HitRange {
    double Left, Right;
};
const std::vector<HitRange>& ButtonHitRanges(size_t count) {
    static const std::array<std::vector<HitRange>, 4> ranges = {{
        {},
        {{-43.0, 43.0}},
        {{-90.0, -5.0}, {5.0, 90.0}},
        {{-133.0, -48.0}, {-43.0, 43.0}, {48.0, 133.0}},
    }};
    return ranges[std::min<size_t>(count, 3)];
}

char UpperCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The letter after the first "&" of a caption, in upper case (0 when there is none).
char HotKeyOf(const std::string& caption) {
    const size_t mark = caption.find('&');
    if (mark == std::string::npos || mark + 1 >= caption.size()) return 0;
    return UpperCase(caption[mark + 1]);
}

// The element under the pointer or pressed: a button by its index in the row, or one of
// these two.
constexpr int NoElement = -1;
constexpr int CloseBoxElement = -2;

}  // namespace

std::vector<std::string> SplitMessageLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        if (bar == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

std::string ButtonCaption(int buttonCode) {
    // The library's two sets: Italian, and English for every other flag.
    struct Caption {
        const char* Italian;
        const char* English;
    };
    Caption caption;
    switch (buttonCode) {
        case OkButton: caption = {NC_("pulsante", "&Ok"), "&Ok"}; break;
        case CancelButton: caption = {NC_("pulsante", "&Annulla"), "&Cancel"}; break;
        case EndButton: caption = {NC_("pulsante", "&Termina"), "&Terminate"}; break;
        case RetryButton: caption = {NC_("pulsante", "&Riprova"), "&Retry"}; break;
        case IgnoreButton: caption = {NC_("pulsante", "&Ignora"), "&Ignore"}; break;
        case YesButton: caption = {NC_("pulsante", "&Si"), "&Yes"}; break;
        case NoButton: caption = {NC_("pulsante", "&No"), "&No"}; break;
        default: return "";
    }
    const std::string_view italian = i18n::ItalianOf(caption.Italian);
    if (Library.LanguageFlag == 1) return std::string(italian);
    // A change from the classic library: the English set gives way to the interface
    // language's captions where its catalogue has them ("&Ja", "&Nein").
    const std::string translated = _(caption.Italian);
    return translated == italian ? std::string(caption.English) : translated;
}

MessageBoxLayout LayOutMessageBox(const std::string& title, const std::string& text, int buttonSet) {
    MessageBoxLayout layout;
    layout.Lines = SplitMessageLines(text);

    // A set number outside the table gives a box without buttons: Esc and the close box
    // still close it.
    const ButtonSet* set = (buttonSet >= 0 && buttonSet < static_cast<int>(ButtonSets.size()))
                               ? &ButtonSets[static_cast<size_t>(buttonSet)]
                               : nullptr;

    int widest = TextWidth(std::string(1, CloseBoxMark) + title, 0);
    // A line's bold mark "^" is not drawn, but it counts: one pixel, the advance of a byte
    // without a glyph (which is what it was before the font drew "^"), so the thin space.
    for (const std::string& line : layout.Lines)
        widest = std::max(widest, TextWidth(line.starts_with('^') ? "\xF5" + line.substr(1) : line, 0));
    const int lineCount = static_cast<int>(layout.Lines.size());

    layout.W = std::min(widest + 180, MaxBoxWidth);
    if (set) layout.W = std::max(layout.W, set->MinimumWidth);
    // Computed in 64 bits: a text of thousands of lines must not wrap the height around.
    layout.H = static_cast<int>(std::min<long long>(15LL * lineCount + 100, MaxBoxHeight));
    layout.X = platform::RoundHalfEven(320.0 - layout.W / 2.0);
    layout.Y = platform::RoundHalfEven(240.0 - layout.H / 2.0);
    layout.Centre = layout.X + layout.W / 2.0;
    layout.ButtonTop = layout.Y + layout.H - 30;

    if (set) {
        layout.ButtonCodes = set->Codes;
        layout.EnterCode = set->EnterCode;
        for (double offset : ButtonOffsets(set->Codes.size()))
            layout.ButtonLefts.push_back(platform::RoundHalfEven(layout.Centre + offset));
    }
    return layout;
}

// Press, slide and release, for the close box and each button alike (buttons = the
// driver's button bits; only 1 and 0 count as pressed and released):
//
//   pointer over         buttons   element pressed?   effect
//   -------------------  --------  -----------------  -----------------------------------
//   element E            1         not E              release the other, draw E pressed
//   element E            0         E                  return E's code (close box: 0)
//   element E            other     -                  nothing
//   anything else        any       -                  release the pressed element, if any
//
// "Anything else" includes the rest of the title bar and the gaps between buttons, so a
// press dragged off a button un-presses it and dragged back presses it again.
int MessageBox(const std::string& title, const std::string& text, int buttonSet, int icon, int titleIcon) {
    const std::string fullTitle = std::string(1, CloseBoxMark) + title;
    const MessageBoxLayout layout = LayOutMessageBox(title, text, buttonSet);
    const ColourSchemeRoles& colours = Library.ColourScheme;
    const int x = layout.X, y = layout.Y, w = layout.W, h = layout.H;
    const int closeX = x + w - 19, closeY = y + 5;

    DrawWindow(fullTitle, x, y, w, h, 3, 1, titleIcon);
    std::vector<std::string> captions;
    for (size_t i = 0; i < layout.ButtonCodes.size(); ++i) {
        captions.push_back(ButtonCaption(layout.ButtonCodes[i]));
        DrawFrame(2, layout.ButtonLefts[i], layout.ButtonTop, ButtonWidth, ButtonHeight, captions[i], 0);
    }
    if (icon > 0 && !Library.IconFile.empty()) DrawIcon(icon, x + 20, y + 40, 32);
    // A line too wide for the widest box is cut in its middle, within the frame.
    const int lineRoom = w - 80 - 10;
    for (size_t k = 1; k <= layout.Lines.size(); ++k) {
        const bool bold = !layout.Lines[k - 1].empty() && layout.Lines[k - 1][0] == '^';
        const std::string line =
            bold ? "^" + FittedTextMiddle(layout.Lines[k - 1].substr(1), 1, lineRoom - 1)
                 : FittedTextMiddle(layout.Lines[k - 1], 1, lineRoom);
        const int lineY = y + 30 + 15 * static_cast<int>(k);
        if (bold) {
            const std::string rest = line.substr(1);
            DrawText(rest, x + 80, lineY, colours.Text, 1, 1, colours.Face, 0);
            DrawText(rest, x + 81, lineY, colours.Text, 1, 1, colours.Face, 0);
        } else {
            DrawText(line, x + 80, lineY, colours.Text, 1, 1, colours.Face, 0);
        }
    }

    const std::vector<HitRange>& ranges = ButtonHitRanges(layout.ButtonCodes.size());
    auto drawElement = [&](int element, int state) {
        if (element == CloseBoxElement) {
            DrawFrame(2, closeX, closeY, 14, 14, std::string(1, CloseBoxMark), state);
        } else if (element >= 0) {
            const size_t i = static_cast<size_t>(element);
            DrawFrame(2, layout.ButtonLefts[i], layout.ButtonTop, ButtonWidth, ButtonHeight, captions[i], state);
        }
    };
    auto codeOf = [&](int element) {
        return element == CloseBoxElement ? static_cast<int>(Closed) : layout.ButtonCodes[static_cast<size_t>(element)];
    };

    // A key typed before the box appeared must not answer it.
    EmptyKeyboardBuffer();

    int mouseX = -1, mouseY = -1, buttons = 0;
    int pressed = NoElement;
    for (;;) {
        const std::string key = ReadKey();
        // The window's close button arrives as Alt+X: over a message box it closes the
        // box, as its own close box would (the exit question then goes back to the list).
        if (key == Keys::Esc || key == Keys::AltX) return Closed;
        if (key == Keys::Enter && layout.EnterCode != Closed) return layout.EnterCode;
        if (key.size() == 1) {
            const char letter = UpperCase(key[0]);
            for (size_t i = 0; i < captions.size(); ++i)
                if (letter == HotKeyOf(captions[i])) return layout.ButtonCodes[i];
        }

        ReadMouse(mouseX, mouseY, buttons);
        int over = NoElement;
        if (mouseY >= y + 3 && mouseY <= y + 21 && mouseX >= x + w - 19 && mouseX <= x + w - 5) {
            over = CloseBoxElement;
        } else if (mouseY >= layout.ButtonTop && mouseY <= y + h - 8) {
            for (size_t i = 0; i < ranges.size(); ++i) {
                if (mouseX >= layout.Centre + ranges[i].Left && mouseX <= layout.Centre + ranges[i].Right)
                    over = static_cast<int>(i);
            }
        }

        if (over == NoElement) {
            drawElement(pressed, 0);
            pressed = NoElement;
        } else if (buttons == 1 && pressed != over) {
            drawElement(pressed, 0);
            pressed = over;
            drawElement(pressed, over == CloseBoxElement ? 2 : 1);
        } else if (buttons == 0 && pressed == over) {
            return codeOf(over);
        }
    }
}
