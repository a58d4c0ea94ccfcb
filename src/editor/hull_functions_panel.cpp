// The special abilities frame of a PHost game and the message about the faults of its
// hull function file.
//
// The frame holds four lines. A hull with more functions shows them a page at a time:
// PgUp and PgDn on the hulls tab, or the two plates on the frame's top edge, turn the
// page; the edge says which page is shown and names the keys. Pages do not wrap around;
// the plate that cannot turn further is drawn disabled.
#include "editor/hull_functions_panel.h"

#include <algorithm>
#include <vector>

#include "editor/editor_state.h"
#include "editor/item_lists.h"
#include "editor/main_loop.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/hull_function_text.h"
#include "shiplist/hull_functions.h"
#include "shiplist/ship_list.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/message_box.h"
#include "window_library/panels.h"
#include "window_library/screen.h"
#include "window_library/windows.h"

namespace {

constexpr int FrameX = 20, FrameY = 297, FrameW = 580, FrameH = 88;
constexpr int FirstLineY = 310;
constexpr int LineStep = 18;  // four check boxes inside the frame, as the race column's 16 would crowd them
constexpr int BoxX = 30;
constexpr int LabelX = BoxX + 18;  // where the check box puts its label
constexpr int RacesColumnX = 340;
constexpr int RacesGap = 12;
constexpr int RightEdge = 592;
constexpr int PageTextRight = HullFunctionPageUpX - 6;
constexpr int ErrorIcon = 8;          // the message icon of the program's error messages
constexpr int ShownErrors = 8;        // faults listed in the message; the rest are counted
// The message box is its widest line plus 180 pixels wide: lines of at most 400 keep it
// inside the main window.
constexpr int MessageLineWidth = 400;

// The race boxes' scheme with black labels, so the lines look like the race column's
// ticked boxes.
void SetLineScheme() { SetColourScheme(0, 0, 15, 7, 7, 0, 0, 0, 9, 15, 8, 15, 8, 7, 0, 9, 8); }

std::string Replace(std::string text, std::string_view mark, const std::string& by) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), by);
    return text;
}

// Cuts text so that it is at most width pixels wide, marking the cut with "...".
std::string FitText(std::string text, int width) {
    if (TextWidth(text, 0) <= width) return text;
    while (!text.empty() && TextWidth(text + "...", 0) > width) text.pop_back();
    return text + "...";
}

// The current page, kept for the hull it was turned on.
int CurrentPage() {
    if (Editor.HullFunctionPageHull != Editor.CurrentHull) {
        Editor.HullFunctionPageHull = Editor.CurrentHull;
        Editor.HullFunctionPage = 0;
    }
    Editor.HullFunctionPage = std::clamp(Editor.HullFunctionPage, 0, HullFunctionPageCount() - 1);
    return Editor.HullFunctionPage;
}

}  // namespace

int HullFunctionPageCount() {
    const int lines = static_cast<int>(ShownHullFunctions(Editor.CurrentHull).size());
    return std::max(1, (lines + HullFunctionLinesPerPage - 1) / HullFunctionLinesPerPage);
}

// The races start in a column of their own; where they do not fit there they start
// closer to the function's name, and only then are they named shorter: full names,
// names without the article, race numbers, each tried in the column and then closer in.
HullFunctionLine HullFunctionLineText(int hullNumber, int index) {
    const std::vector<ShownHullFunction> shown = ShownHullFunctions(hullNumber);
    HullFunctionLine line;
    if (index < 0 || index >= static_cast<int>(shown.size())) return line;
    const ShownHullFunction& grant = shown[static_cast<std::size_t>(index)];
    const bool configKnown = HullFunctions.Config.Present;
    line.Label = HullFunctionLineWords(grant, configKnown, ShipList.RaceNames, RaceForm::Name).Label;
    const int closest = LabelX + TextWidth(line.Label, 0) + RacesGap;
    const int column = std::max(RacesColumnX, closest);
    for (const RaceForm form : {RaceForm::Name, RaceForm::ShortName, RaceForm::Number}) {
        line.Races = HullFunctionLineWords(grant, configKnown, ShipList.RaceNames, form).Races;
        const int width = TextWidth(line.Races, 0);
        for (const int x : {column, closest}) {
            line.RacesX = x;
            if (x + width <= RightEdge) return line;
        }
    }
    line.Races = FitText(line.Races, RightEdge - line.RacesX);
    return line;
}

bool CanTurnHullFunctionPage(int step) {
    const int page = CurrentPage() + step;
    return page >= 0 && page < HullFunctionPageCount();
}

void DrawHullFunctionPagePlate(int step, bool pressed) {
    const int x = step < 0 ? HullFunctionPageUpX : HullFunctionPageDownX;
    const int state = !CanTurnHullFunctionPage(step) ? 3 : pressed ? 1 : 0;
    DrawFrame(2, x, HullFunctionPlateY, HullFunctionPlateSize, HullFunctionPlateSize, step < 0 ? "\x18" : "\x19",
              state);
}

void DrawHullFunctionsFrame() {
    const PointerHidden hidden;
    DrawFrame(1, FrameX, FrameY, FrameW, FrameH, _("Abilità speciali - PHOST :"), 0);
    const int page = CurrentPage();
    const int count = static_cast<int>(ShownHullFunctions(Editor.CurrentHull).size());
    SetLineScheme();
    for (int i = 0; i < HullFunctionLinesPerPage; ++i) {
        const int index = page * HullFunctionLinesPerPage + i;
        if (index >= count) break;
        const HullFunctionLine line = HullFunctionLineText(Editor.CurrentHull, index);
        const int y = FirstLineY + LineStep * i;
        DrawFrame(6, BoxX, y, 1, 1, FitText(line.Label, RightEdge - LabelX), 1);
        if (!line.Races.empty()) DrawText(line.Races, line.RacesX, y, 0, 0, 1, 0, 0);
    }
    SetDefaultColourScheme();
    const int pages = HullFunctionPageCount();
    if (pages > 1) {
        const std::string text = Replace(Replace(_("Pagina %1 di %2 (PagSu, PagGiù)"), "%1", std::to_string(page + 1)),
                                         "%2", std::to_string(pages));
        DrawText(text, PageTextRight - TextWidth(text, 0), FrameY - 9, 0, 0, 0, 7, 0);
        DrawHullFunctionPagePlate(-1, false);
        DrawHullFunctionPagePlate(+1, false);
    }
}

void TurnHullFunctionPage(int step) {
    if (!CanTurnHullFunctionPage(step)) return;
    Editor.HullFunctionPage = CurrentPage() + step;
    DrawHullFunctionsFrame();
}

std::string HullFunctionErrorText() {
    const std::vector<HullFunctionError>& errors = HullFunctions.Errors;
    if (errors.empty()) return {};
    std::string text = "^" + Replace(_("Errori nel file %1"), "%1", platform::Utf8ToCp437(NameInFolder(errors.front().File)));
    const int count = static_cast<int>(errors.size());
    for (int i = 0; i < std::min(count, ShownErrors); ++i) {
        const HullFunctionError& error = errors[static_cast<std::size_t>(i)];
        std::string line = platform::Utf8ToCp437(error.Fault);
        if (error.Line > 0)
            line = Replace(Replace(_("riga %1: %2"), "%1", std::to_string(error.Line)), "%2", line);
        text += "|" + FitText(line, MessageLineWidth);
    }
    if (count == ShownErrors + 1)
        text += "|" + _("e un altro errore.");
    else if (count > ShownErrors)
        text += "|" + Replace(_("e altri %1 errori."), "%1", std::to_string(count - ShownErrors));
    text += "|" + _("Le righe con errori non contano; il resto del file vale.");
    return text;
}

void TellHullFunctionErrors() {
    if (HullFunctions.Errors.empty() || HullFunctions.ErrorsTold) return;
    HullFunctions.ErrorsTold = true;
    DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
    MessageBox(_("Funzioni degli scafi"), HullFunctionErrorText(), 0, ErrorIcon, 20);
    // The box is wider than most: the window's frame and menu bar are drawn again too.
    DrawMainScreen();
    ShowList(2);
}
