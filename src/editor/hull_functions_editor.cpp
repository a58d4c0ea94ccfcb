// The hull functions editor: the grants of one hull as HullFunctions holds them (what the
// file gives and takes away), one line each, changed in place; the save writes them back
// (hull_function_writer.h).
#include "editor/hull_functions_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/hull_availability.h"
#include "editor/undo.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/hull_functions.h"
#include "shiplist/ship_list.h"
#include "window_library/choice_field.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/input_box.h"
#include "window_library/message_box.h"
#include "window_library/panels.h"
#include "window_library/windows.h"

namespace {

// Runs a modal loop over keys and mouse that edits the current hull's grants. Each key pass turns
// the highlighted row into an index through ShownIndexes, hands that index to one edit function,
// then clamps the row and repaints. The edit functions share one order: MayEdit first, then the
// change, then Settle where the grant's function, levels or target may now match another's, and
// Record last. Changes go straight into HullFunctions, so closing the dialog has nothing to apply
// or roll back.
constexpr int WindowX = 20, WindowY = 50, WindowW = 580, WindowH = 330;
constexpr int TextX = 32;
constexpr int FirstLineY = 100;
constexpr int LineStep = 18;
// Twelve lines of 18 pixels from y 100 end at 316, which leaves room for the hint at 340 inside a
// window that reaches down to 380. Changing the step or the count means checking this sum again.
constexpr int LinesShown = 12;
constexpr int RacesX = 400;
constexpr int HintY = 340;
constexpr int Icon = 18;
constexpr int QuestionIcon = 3;
constexpr int ErrorIcon = 8;
constexpr char Ticked = '\xAD';
constexpr char Unticked = '\xA8';

// Needs CurrentHull to be a valid hull number, which EditHullFunctions checks on entry. MayEdit
// can replace the contents of the list, so the edit functions call this only after it.
std::vector<HullFunctionGrant>& Grants() { return HullFunctions.Hulls[static_cast<std::size_t>(Editor.CurrentHull)]; }

// The grants shown, by index into Grants(): those that give or (depending on the
// configuration) take away, in the panel's order.
std::vector<std::size_t> ShownIndexes() {
    std::vector<std::size_t> shown;
    const auto& grants = Grants();
    // A grant without players that does not depend on the configuration stays in the list but gets
    // no row. Row numbers and list indexes therefore differ, and a row must go through this result
    // before it is used on Grants().
    for (std::size_t i = 0; i < grants.size(); ++i)
        if ((grants[i].Players & AllPlayers) != 0 || (DependsOnConfiguration(grants[i]) && (grants[i].Removed & AllPlayers) != 0))
            shown.push_back(i);
    // Grants for the hull itself come before those for new ships, then function number decides,
    // then the level mask. Only the indexes are sorted; the grants keep their own order in the
    // list.
    std::stable_sort(shown.begin(), shown.end(), [&](std::size_t a, std::size_t b) {
        const HullFunctionGrant &x = grants[a], &y = grants[b];
        if (x.ShipTarget != y.ShipTarget) return !x.ShipTarget;
        if (x.Function != y.Function) return x.Function < y.Function;
        return x.Levels < y.Levels;
    });
    return shown;
}

// Gives the lowest and highest level set in the mask, so bits 2 to 10 read "livelli 2-10". A mask
// with every level adds no text.
std::string LevelsText(uint16_t levels) {
    if (levels == AllLevels) return {};
    int first = 0, last = MaxExperienceLevel;
    while (first < MaxExperienceLevel && !(levels & (1u << first))) ++first;
    while (last > first && !(levels & (1u << last))) --last;
    return i18n::Format(_(", livelli %1-%2"), {std::to_string(first), std::to_string(last)});
}

// Race p is bit p and bit 0 stands for no race: a mask of 10 (2 + 8) reads "1 3".
std::string PlayersText(uint16_t players) {
    if ((players & AllPlayers) == AllPlayers) return _("tutte");
    std::string list;
    for (int p = 1; p <= RaceCount; ++p)
        if ((players >> p) & 1) list += (list.empty() ? "" : " ") + std::to_string(p);
    return list.empty() ? _("nessuna") : list;
}

std::string LineText(const HullFunctionGrant& g) {
    return HullFunctionDisplayName(g.Function) + LevelsText(g.Levels) + (g.ShipTarget ? _(" (navi nuove)") : "");
}

std::string RacesText(const HullFunctionGrant& g) {
    // A function the configuration gives to the players the file leaves alone: the ticked
    // races are what the file adds, and it may take the function from others, as the
    // panel says it.
    if (DependsOnConfiguration(g) && ((g.Players | g.Removed) & AllPlayers) != AllPlayers) {
        std::string text;
        if ((g.Players & AllPlayers) != 0) text = i18n::Format(_("aggiunta a: %1"), {PlayersText(g.Players)});
        if ((g.Removed & AllPlayers) != 0)
            text += (text.empty() ? "" : "; ") + i18n::Format(_("tolta a: %1"), {PlayersText(g.Removed)});
        return text;
    }
    // For a function that depends on the configuration, each race is by now in Players or in
    // Removed. The "tolta a" part is added only when Removed is not the exact complement, which
    // here means that some race is in both masks. After SetPlayers the two are complements and the
    // part is left out.
    std::string text = i18n::Format(_("razze: %1"), {PlayersText(g.Players)});
    if (DependsOnConfiguration(g) && (g.Removed & AllPlayers) != 0 && (g.Removed & AllPlayers) != (AllPlayers & ~g.Players))
        text += i18n::Format(_("; tolta a: %1"), {PlayersText(g.Removed)});
    return text;
}

void DrawLines(int chosen, int top) {
    const std::vector<std::size_t> shown = ShownIndexes();
    const PointerHidden hidden;
    // Clears the whole area of twelve lines first, so that rows of a list that has become shorter,
    // and the old highlight, do not stay on the screen.
    platform::FillRectangle(TextX - 4, FirstLineY - 2, WindowX + WindowW - 8, FirstLineY + LineStep * LinesShown, 7);
    if (shown.empty()) DrawText(_("Nessuna funzione: Ins ne aggiunge una."), TextX, FirstLineY, 8, 0, 1, 7, 0);
    for (int line = 0; line < LinesShown; ++line) {
        const int index = top + line;
        if (index >= static_cast<int>(shown.size())) break;
        const HullFunctionGrant& g = Grants()[shown[static_cast<std::size_t>(index)]];
        const int y = FirstLineY + LineStep * line;
        const bool isChosen = index == chosen;
        if (isChosen) platform::FillRectangle(TextX - 4, y - 1, WindowX + WindowW - 8, y + LineStep - 3, 9);
        const int fg = isChosen ? 15 : 0, bg = isChosen ? 9 : 7;
        DrawText(LineText(g), TextX, y, fg, 0, 1, bg, RacesX - TextX - 8);
        DrawText(RacesText(g), RacesX, y, fg, 0, 1, bg, WindowX + WindowW - 12 - RacesX);
    }
}

void DrawDialog(int chosen, int top) {
    DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
    const std::string title =
        i18n::Format(_("Funzioni dello scafo %1"), {ShipList.Hulls[static_cast<std::size_t>(Editor.CurrentHull)].DisplayName()});
    DrawWindow(title, WindowX, WindowY, WindowW, WindowH, 3, 1, Icon);
    {
        const PointerHidden hidden;
        platform::FillRectangle(WindowX + 3, WindowY + 25, WindowX + WindowW - 3, WindowY + WindowH - 3, 7);
    }
    DrawText(_("Funzione"), TextX, FirstLineY - 20, 0, 1, 1, 7, 0);
    DrawText(_("Razze"), RacesX, FirstLineY - 20, 0, 1, 1, 7, 0);
    DrawLines(chosen, top);
    DrawText(_("Ins: aggiungi  Canc: togli  Invio: razze  L: livelli  N: scafo/navi nuove  Esc: chiudi"), TextX, HintY,
             8, 0, 1, 7, WindowW - 30);
}

// A HOST game becomes a PHost game at its first function edit, when the user agrees.
bool MayEdit() {
    // Once the list is a PHost game the question does not come again. A "no" leaves everything as
    // it was and the calling edit stops.
    if (HullFunctions.PhostGame) return true;
    const int answer = MessageBox(_("Funzioni degli scafi"),
                                  _("Questa lista è di una partita HOST.|^Farne una partita PHost ?|Il prossimo "
                                    "salvataggio creerà hullfunc.txt."),
                                  4, QuestionIcon, Icon);
    if (answer != YesButton) return false;
    // The reset comes first because it also clears PhostGame, which is set again right after. The
    // defaults are then loaded for all hulls, not just the current one, so the first edit starts
    // from a full set of grants.
    HullFunctions = HullFunctionState{};
    HullFunctions.PhostGame = true;
    LoadDefaultHullFunctions(HullFunctions.Hulls);
    return true;
}

// Called once at the end of each edit that goes through, when the grants already have their new
// values. Closing a list or an input box without a choice returns before it.
void Record() { RecordChange(_("funzioni di %1")); }

// The players of a grant chosen in a list of the 11 races with check boxes.
bool ChooseRaces(uint16_t& players) {
    ItemArray items(RaceCount);
    for (int r = 1; r <= RaceCount; ++r)
        items[static_cast<std::size_t>(r - 1)] = FittedRaceItem(std::string(1, (players >> r) & 1 ? Ticked : Unticked),
                                                                ShipList.RaceNames[static_cast<std::size_t>(r)], 148);
    DrawFrame(1, 380, 82, 200, 212, _("Razze"), 0);
    int x = 385, y = 94, top = 1, framed = 1, rows = RaceCount, scroll = 14, save = 1;
    // On 0 the caller's mask stays untouched; it is written only after the whole list has been
    // read back.
    if (ListBox(items, x, y, top, framed, rows, 150, scroll, save) == 0) return false;
    // The result is built again from the check boxes as the list left them: ticks on races 1 and 3
    // give 2 + 8 = 10.
    uint16_t chosen = 0;
    for (int r = 1; r <= RaceCount; ++r)
        if (!items[static_cast<std::size_t>(r - 1)].empty() && items[static_cast<std::size_t>(r - 1)][0] == Ticked)
            chosen = static_cast<uint16_t>(chosen | (1u << r));
    players = chosen;
    return true;
}

// Sets grant g's players as the editor's boxes mean them: those ticked have it, every
// other one has it taken away.
void SetPlayers(HullFunctionGrant& g, uint16_t players) {
    // Players and Removed become exact complements over the eleven races. No race is left to the
    // configuration after this, even when the same players are passed in again.
    g.Players = players;
    g.Removed = static_cast<uint16_t>(AllPlayers & ~players);
}

// Puts grant g under its (possibly new) key: another grant of the same function, levels
// and target is merged into it.
void Settle(std::size_t index) {
    auto& grants = Grants();
    // A copy, not a reference: the erase below moves the elements behind the one removed.
    const HullFunctionGrant g = grants[index];
    for (std::size_t i = 0; i < grants.size(); ++i) {
        if (i == index) continue;
        const HullFunctionGrant& other = grants[i];
        if (other.Function == g.Function && other.Levels == g.Levels && other.ShipTarget == g.ShipTarget) {
            // Joined before the erase, since other refers to the element that is about to go. A
            // race that had the function through either grant keeps it.
            const uint16_t players = static_cast<uint16_t>(g.Players | other.Players);
            grants.erase(grants.begin() + static_cast<std::ptrdiff_t>(i));
            // Erasing an earlier element moves the kept grant down by one: with index 5 and i 2 it
            // is now at 4. The function then returns at once, because index no longer fits the
            // list.
            const std::size_t at = i < index ? index - 1 : index;
            SetPlayers(grants[at], players);
            return;
        }
    }
}

void AddFunction() {
    if (!MayEdit()) return;
    ItemArray items(BasicHullFunctionCount);
    // Items are filled in order of function number from 0, and each number below
    // BasicHullFunctionCount must have an entry in the table, as its name is read directly.
    for (int id = 0; id < BasicHullFunctionCount; ++id)
        items[static_cast<std::size_t>(id)] = "\x9C" + std::string(FindBasicHullFunction(id)->Name) + " - " + HullFunctionDisplayName(id);
    DrawFrame(1, 40, 82, 540, 290, _("Aggiungi la funzione"), 0);
    int x = 45, y = 94, top = 1, framed = 1, rows = 17, scroll = 14, save = 1;
    const int chosen = ListBox(items, x, y, top, framed, rows, 500, scroll, save);
    // The list counts from 1 and the functions from 0, so item 1 is function 0. A result of 0
    // means no choice.
    if (chosen < 1 || chosen > BasicHullFunctionCount) return;
    auto& grants = Grants();
    grants.push_back({chosen - 1, AllLevels, false, 0, 0});
    SetPlayers(grants.back(), AllPlayers);
    // When the hull already has this function for all levels and the same target, the two become
    // one grant, and that grant then goes to all races.
    Settle(grants.size() - 1);
    Record();
}

void RemoveFunction(std::size_t index) {
    if (!MayEdit()) return;
    // A grant that depends on the configuration must stay with all races in Removed, because
    // without an entry the configuration could still give the function. Its row therefore remains
    // in the list after Canc.
    auto& grants = Grants();
    // One the configuration may give stays, taken from everyone; any other goes.
    if (DependsOnConfiguration(grants[index]))
        SetPlayers(grants[index], 0);
    else
        grants.erase(grants.begin() + static_cast<std::ptrdiff_t>(index));
    Record();
}

void ChangeRaces(std::size_t index) {
    if (!MayEdit()) return;
    // Works on a copy, so the grant changes only when the list is confirmed.
    uint16_t players = Grants()[index].Players;
    if (!ChooseRaces(players)) return;
    SetPlayers(Grants()[index], players);
    Record();
}

void ChangeLevels(std::size_t index) {
    if (!MayEdit()) return;
    HullFunctionGrant& g = Grants()[index];
    // Offers the lowest and highest level set as the text to edit, in the same form that the
    // parser below reads.
    int first = 0, last = MaxExperienceLevel;
    while (first < MaxExperienceLevel && !(g.Levels & (1u << first))) ++first;
    while (last > first && !(g.Levels & (1u << last))) --last;
    const std::string typed = InputBox(_("Livelli di esperienza"),
                                       _("Livelli in cui la funzione vale, da-a (0-10 per tutti):"),
                                       std::to_string(first) + "-" + std::to_string(last), Icon);
    if (typed.empty()) return;
    int a = -1, b = -1;
    std::size_t at = 0;
    // Skips blanks around a number and returns -1 when there is no digit. Reading stops once the
    // value reaches 100, so a long row of digits cannot overflow; the digits left over fail the
    // end-of-text test.
    const auto number = [&]() {
        while (at < typed.size() && typed[at] == ' ') ++at;
        int n = -1;
        while (at < typed.size() && typed[at] >= '0' && typed[at] <= '9' && n < 100) n = (n < 0 ? 0 : n * 10) + (typed[at++] - '0');
        while (at < typed.size() && typed[at] == ' ') ++at;
        return n;
    };
    a = number();
    if (at < typed.size() && typed[at] == '-') {
        ++at;
        b = number();
    } else {
        // A single number means just that level: "5" is taken as 5-5.
        b = a;
    }
    // One test catches every bad form: "2-" leaves b at -1, "10-2" has b below a, "3-11" passes
    // the highest level, and "2-4x" leaves text unread.
    if (a < 0 || b < a || b > MaxExperienceLevel || at != typed.size()) {
        MessageBox(_("Livelli di esperienza"), _("Servono due livelli da 0 a 10, come 2-10."), 0, ErrorIcon, Icon);
        return;
    }
    // One bit for each level, both ends included: 2-4 gives 4 + 8 + 16 = 28.
    uint16_t mask = 0;
    for (int level = a; level <= b; ++level) mask = static_cast<uint16_t>(mask | (1u << level));
    // Unchanged levels return before SetPlayers and Record, so confirming the offered text
    // normally leaves Removed as it was and records no change.
    if (mask == g.Levels) return;
    g.Levels = mask;
    // Passing the grant its own players still rewrites Removed: races the file had left to the
    // configuration now count as taken away.
    SetPlayers(g, g.Players);
    Settle(index);
    Record();
}

void ToggleTarget(std::size_t index) {
    if (!MayEdit()) return;
    HullFunctionGrant& g = Grants()[index];
    // The target is part of what identifies a grant, so the flipped one may now equal another and
    // has to go through Settle.
    g.ShipTarget = !g.ShipTarget;
    SetPlayers(g, g.Players);
    Settle(index);
    Record();
}

}  // namespace

void EditHullFunctions() {
    if (Editor.CurrentHull < 1 || Editor.CurrentHull > HullCount) return;
    int chosen = 0, top = 0;
    DrawDialog(chosen, top);
    int pressedLine = -1;
    for (;;) {
        std::string key = ReadKey();
        if (key.empty()) {
            // A click on a line chooses it: armed on press, fired on release over it.
            int x = 0, y = 0, buttons = 0;
            ReadMouse(x, y, buttons);
            const int line = x >= TextX - 4 && x <= WindowX + WindowW - 8 && y >= FirstLineY - 1 &&
                                     y < FirstLineY + LineStep * LinesShown
                                 ? (y - FirstLineY + 1) / LineStep
                                 : -1;
            if (buttons == 1) {
                // Runs on every pass while the button is down, so the armed line follows the
                // pointer during a drag, and moving off the list disarms it.
                pressedLine = line;
            } else if (buttons == 0 && pressedLine >= 0) {
                // The count test ignores a release on the blank space below the last grant.
                if (line == pressedLine && top + line < static_cast<int>(ShownIndexes().size())) {
                    chosen = top + line;
                    DrawLines(chosen, top);
                }
                pressedLine = -1;
            }
            continue;
        }
        // Lets "l" and "n" work like the capitals. Only keys of one character are touched, so
        // longer key codes keep their bytes.
        if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
        if (key == Keys::Esc) return;
        // Taken afresh for each key, because an edit can add, merge, remove or reorder grants and
        // so make earlier indexes stale.
        const std::vector<std::size_t> shown = ShownIndexes();
        const int count = static_cast<int>(shown.size());
        const bool any = chosen >= 0 && chosen < count;
        bool redraw = true;
        // At the top or bottom of the list the arrow keys fail their condition and fall through to
        // the last branch, which skips the repaint.
        if (key == Keys::Up && chosen > 0) --chosen;
        else if (key == Keys::Down && chosen + 1 < count) ++chosen;
        else if (key == Keys::Ins) AddFunction();
        else if (key == Keys::Del && any) RemoveFunction(shown[static_cast<std::size_t>(chosen)]);
        else if (key == Keys::Enter && any) ChangeRaces(shown[static_cast<std::size_t>(chosen)]);
        else if (key == "L" && any) ChangeLevels(shown[static_cast<std::size_t>(chosen)]);
        else if (key == "N" && any) ToggleTarget(shown[static_cast<std::size_t>(chosen)]);
        else redraw = false;
        if (!redraw) continue;
        const int now = static_cast<int>(ShownIndexes().size());
        // chosen is a row position, not a grant. Removing the last of five rows takes it from 4 to
        // 3, and an empty list gives 0.
        chosen = std::clamp(chosen, 0, std::max(0, now - 1));
        // Scrolls just far enough to show the chosen row: with top 0, moving to row 12 makes top
        // 1.
        if (chosen < top) top = chosen;
        if (chosen >= top + LinesShown) top = chosen - LinesShown + 1;
        DrawDialog(chosen, top);
    }
}
