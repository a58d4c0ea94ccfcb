// The race names dialog: a table of 11 rows (the races) and 3 columns (full name, short
// name, adjective); the chosen name is drawn white on light blue.
#include "editor/race_names_dialog.h"

#include <array>
#include <string>

#include "editor/undo.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/race_names.h"
#include "shiplist/ship_list.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/message_box.h"
#include "window_library/panels.h"
#include "window_library/text_field.h"
#include "window_library/windows.h"

namespace {

constexpr int WindowX = 20, WindowY = 60, WindowW = 580, WindowH = 300;
constexpr int NumberX = 32;
constexpr int HeaderY = 92;
constexpr int FirstRowY = 112;
constexpr int RowStep = 18;
constexpr int FieldHeight = 19;
constexpr int HintY = 330;
constexpr int Icon = 20;
constexpr int ErrorIcon = 8;

struct Column {
    RaceNameKind Kind;
    int X, W;
    const char* Caption;
};
// The order here is the column index used by the arrow keys and the mouse. The captions are only
// marked for translation and looked up when the dialog is drawn.
const std::array<Column, 3> Columns = {{
    {RaceNameKind::Full, 55, 235, N_("Nome completo")},
    {RaceNameKind::Short, 300, 160, N_("Nome breve")},
    {RaceNameKind::Adjective, 470, 120, N_("Aggettivo")},
}};

// Races count from 1: race 1 is drawn at y 112 and race 11 at 112 + 18 * 10 = 292.
int RowY(int race) { return FirstRowY + RowStep * (race - 1); }

// Returns a reference into the ship list, so a caller that edits the name must copy it first. The
// race number is used directly as the index, without subtracting 1.
const std::string& NameOf(int race, int column) {
    const auto r = static_cast<std::size_t>(race);
    switch (Columns[static_cast<std::size_t>(column)].Kind) {
        case RaceNameKind::Full: return ShipList.RaceFullNames[r];
        case RaceNameKind::Short: return ShipList.RaceNames[r];
        case RaceNameKind::Adjective: break;
    }
    return ShipList.RaceAdjectives[r];
}

// The background is filled first, which also wipes a longer earlier name. For race 1 the fill runs
// from y 111 to 127 and the next row's starts at 129, so marking one name leaves its neighbours
// alone.
void DrawCell(int race, int column, bool chosen) {
    const Column& c = Columns[static_cast<std::size_t>(column)];
    const PointerHidden hidden;
    platform::FillRectangle(c.X - 2, RowY(race) - 1, c.X + c.W, RowY(race) + RowStep - 3, chosen ? 9 : 7);
    DrawText(NameOf(race, column), c.X, RowY(race), chosen ? 15 : 0, 0, 1, chosen ? 9 : 7, c.W - 2);
}

void DrawDialog(int race, int column) {
    DrawWindow(_("Nomi delle razze"), WindowX, WindowY, WindowW, WindowH, 3, 1, Icon);
    {
        // The guard lasts only for this block; DrawCell makes its own for each cell.
        const PointerHidden hidden;
        platform::FillRectangle(WindowX + 3, WindowY + 25, WindowX + WindowW - 3, WindowY + WindowH - 3, 7);
    }
    for (const Column& c : Columns) DrawText(_(c.Caption), c.X, HeaderY, 0, 1, 1, 7, c.W);
    DrawButton(4, NumberX, HeaderY + 18, WindowW - 40, 1, "", 1);
    for (int r = 1; r <= RaceCount; ++r) {
        DrawText(std::to_string(r), NumberX, RowY(r), 0, 0, 1, 7, 0);
        for (int col = 0; col < static_cast<int>(Columns.size()); ++col) DrawCell(r, col, r == race && col == column);
    }
    DrawText(_("Frecce: scegli il nome   Invio: modificalo   Esc: chiudi"), NumberX, HintY, 8, 0, 1, 7, WindowW - 40);
}

// Edits one name in the text field, which also takes the code page 437 letters the font
// draws; a typed character the program cannot hold is told and the edit goes on. A name
// that does not fit its field is told and left as it was.
void EditName(int race, int column) {
    const Column& c = Columns[static_cast<std::size_t>(column)];
    TextFieldOptions options;
    options.Cp437Letters = true;
    options.StopAtUntypable = true;
    std::string text = NameOf(race, column);
    for (;;) {
        TextFieldEnd end = TextFieldEnd::Enter;
        text = TextField(c.X - 2, RowY(race) - 2, c.W + 2, FieldHeight, text, options, &end);
        if (end == TextFieldEnd::Esc) return;
        if (end == TextFieldEnd::Enter) break;
        MessageBox(_("Nomi delle razze"), _("Il carattere scritto non è nel code page 437."), 0,
                   ErrorIcon, Icon);
        // The message box was drawn over the table, so the dialog is rebuilt before the field
        // opens again with the text typed so far.
        DrawDialog(race, column);
        options.SelectText = false;
    }
    // Only the outer blanks go: in "  Lizards " first is 2 and the last letter is at 8, so 7
    // characters are kept. A name of blanks alone becomes empty and still goes through the check
    // below.
    const auto first = text.find_first_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
    const std::string fault = RaceNameBytesFault(c.Kind, text);
    if (!fault.empty()) {
        MessageBox(_("Nomi delle razze"), platform::Utf8ToCp437(fault), 0, ErrorIcon, Icon);
        return;
    }
    // Enter on an unchanged name ends here, so no change is recorded for it.
    if (text == NameOf(race, column)) return;
    // The whole table is copied, one name replaced and the table written back; the change is
    // recorded once the list holds the new name.
    RaceNameTable names = RaceNamesOf(ShipList);
    names.Name(c.Kind, race) = text;
    SetRaceNames(ShipList, names);
    RecordChange(i18n::Format(_("nome della razza %1"), {std::to_string(race)}));
}

}  // namespace

// Each pass reads a key and the mouse into a proposed cell, then moves the mark, then edits. Names
// are written to the list as each edit ends, so Esc here only closes the table and takes nothing
// back.
void EditRaceNames() {
    int race = 1, column = 1;
    DrawDialog(race, column);
    int pressedRace = 0, pressedColumn = -1;
    for (;;) {
        const std::string key = ReadKey();
        int nextRace = race, nextColumn = column;
        bool edit = false;
        if (key == Keys::Esc) return;
        if (key == Keys::Up) nextRace = race > 1 ? race - 1 : RaceCount;
        if (key == Keys::Down) nextRace = race < RaceCount ? race + 1 : 1;
        if (key == Keys::Left) nextColumn = column > 0 ? column - 1 : static_cast<int>(Columns.size()) - 1;
        if (key == Keys::Right) nextColumn = column + 1 < static_cast<int>(Columns.size()) ? column + 1 : 0;
        if (key == Keys::Enter) edit = true;

        // A click on a name chooses and edits it: armed on press, fired on release.
        int x = 0, y = 0, buttons = 0;
        ReadMouse(x, y, buttons);
        int overRace = 0, overColumn = -1;
        // Each row owns 18 pixels from one above its text: y 128 gives 17 / 18 + 1 = 1 and y 129
        // gives 18 / 18 + 1 = 2. The lower bound is needed because integer division rounds towards
        // zero, which would count y 110 as row 1.
        if (y >= FirstRowY - 1 && y < RowY(RaceCount) + RowStep - 2) overRace = (y - FirstRowY + 1) / RowStep + 1;
        // The columns do not overlap, so at most one matches; in the gaps between them overColumn
        // stays -1.
        for (int col = 0; col < static_cast<int>(Columns.size()); ++col)
            if (x >= Columns[static_cast<std::size_t>(col)].X - 2 &&
                x <= Columns[static_cast<std::size_t>(col)].X + Columns[static_cast<std::size_t>(col)].W)
                overColumn = col;
        // While the button is held this runs at every pass, so the armed name follows the pointer
        // from cell to cell. Off the names the last one stays armed, and a release there disarms
        // it without editing.
        if (buttons == 1 && overRace >= 1 && overColumn >= 0) {
            pressedRace = overRace;
            pressedColumn = overColumn;
        } else if (buttons == 0 && pressedRace != 0) {
            if (overRace == pressedRace && overColumn == pressedColumn) {
                nextRace = overRace;
                nextColumn = overColumn;
                edit = true;
            }
            pressedRace = 0;
            pressedColumn = -1;
        }

        // The old cell is repainted while race and column still point to it; only two cells are
        // drawn, not the whole table.
        if (nextRace != race || nextColumn != column) {
            DrawCell(race, column, false);
            race = nextRace;
            column = nextColumn;
            DrawCell(race, column, true);
        }
        // This comes after the move, so a click edits the name under the pointer and not the one
        // chosen before. The full redraw clears away the text field and any message box.
        if (edit) {
            EditName(race, column);
            DrawDialog(race, column);
        }
    }
}
