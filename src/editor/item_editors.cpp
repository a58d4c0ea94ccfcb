// The four item editors. They are one design, driven by a layout table per item kind:
// a window with a column of labels and a column of values, an "&Ok" plate, two arrow
// plates in the title bar that store the item and step to its neighbour, a highlight
// that Up and Down move over the labels, and a text field that Enter opens on the
// highlighted value. The hull editor adds the picture with its own two plates and the
// clipboard for whole hull records.
//
// Each editor works on a working copy: the bytes of the record, copied whole. Confirming
// (O, the Ok plate, or a step to a neighbour) stores the copy back; Esc drops it.
//
// Plates react to the left button (buttons = 1) and fire on release:
//
//   reading          over plate p, p not remembered    over the remembered plate   outside every plate
//   buttons 1        draw p pressed, remember p        nothing                     raise and forget it
//   buttons 0        nothing                           raise and forget, act       nothing
//
// So a plate pressed and released elsewhere stays drawn pressed until the next press
// outside every plate; coming back over it without a button still fires it.
#include "editor/item_editors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <span>
#include <string>

#include "editor/editor_state.h"
#include "editor/picture_view.h"
#include "editor/undo.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/record_fields.h"
#include "shiplist/ship_list.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/panels.h"
#include "window_library/text_field.h"
#include "window_library/windows.h"

namespace {

// --- Layouts ---------------------------------------------------------------------------

// One row of an editor: its label, the field it edits and how its value is shown. The
// field's place in the record, its type and the values a row accepts come from the
// record's field table, which the checks of the command line share. Row r is drawn at
// y = 15 r + 60.
struct EditorRow {
    const char* Label;
    std::string_view Key;  // the field in the record's field table
    const char* Suffix;    // appended to the number text
    const char* SuffixPlural = nullptr;  // a unit that follows the count: its Italian plural
    std::string_view Excludes = {};      // the field set to 0 when both are non-zero (hull bays and tubes)
};

struct EditorLayout {
    RecordKind Kind;
    int ItemCount;
    size_t RecordSize, NameLength;
    bool UpperCaseName;  // hull names are kept in capitals
    bool HasPicture;     // the hull editor's picture, its plates and the clipboard keys
    int Icon;
    int WindowWidth, WindowHeight;
    int SeparatorY, SeparatorWidth;
    int OkX, OkY;
    int PreviousX, NextX;   // the item arrow plates at y 55
    int ValueX;             // the value column, also the text field's x
    int ClearX2, ClearY2;   // the value rectangle (ValueX, 75)-(ClearX2, ClearY2)
    int FieldWidth;
    int32_t Ceiling;        // a typed number above it is cut to it
    std::span<const EditorRow> Rows;
};

// The rows of each editor in the order they are shown; the fields are those of the
// record's field table.
constexpr std::array<EditorRow, 14> HullRows = {{
    {N_("Nome scafo:"), "name", ""},
    {N_("Tecnologia:"), "tech", ""},
    {N_("Numero motori:"), "engines", ""},
    {N_("Massa scafo:"), "mass", N_(" KTs")},
    {N_("Capacità di carico:"), "cargo", N_(" KTs")},
    {N_("Riserva carburante:"), "fuel_tank", N_(" KTs")},
    {N_("Equipaggio:"), "crew", N_(" membri")},
    {N_("Armi a raggi:"), "beams", NCP_("armi a raggi", " banchi", " banchi")},
    {N_("Rampe di lancio:"), "fighter_bays", NP_(" rampe", " rampe"), "torpedo_launchers"},
    {N_("Tubi lancia-siluri:"), "torpedo_launchers", NCP_("lancia-siluri", " banchi", " banchi"), "fighter_bays"},
    {N_("Tritanio:"), "tritanium", N_(" KTs")},
    {N_("Duranio:"), "duranium", N_(" KTs")},
    {N_("Molibdeno:"), "molybdenum", N_(" KTs")},
    {N_("Costo:"), "cost", N_(" MCs")},
}};

// A typed fuel use above it is cut to it.
constexpr int32_t EngineCeiling = 1000000;
constexpr std::array<EditorRow, 15> EngineRows = {{
    {N_("Nome motore:"), "name", ""},
    {N_("Tecnologia:"), "tech", ""},
    {N_("Tritanio:"), "tritanium", N_(" KTs")},
    {N_("Duranio:"), "duranium", N_(" KTs")},
    {N_("Molibdeno:"), "molybdenum", N_(" KTs")},
    {N_("Costo:"), "cost", N_(" MCs")},
    {N_("Consumo a Warp 1:"), "fuel_warp_1", ""},
    {N_("Consumo a Warp 2:"), "fuel_warp_2", ""},
    {N_("Consumo a Warp 3:"), "fuel_warp_3", ""},
    {N_("Consumo a Warp 4:"), "fuel_warp_4", ""},
    {N_("Consumo a Warp 5:"), "fuel_warp_5", ""},
    {N_("Consumo a Warp 6:"), "fuel_warp_6", ""},
    {N_("Consumo a Warp 7:"), "fuel_warp_7", ""},
    {N_("Consumo a Warp 8:"), "fuel_warp_8", ""},
    {N_("Consumo a Warp 9:"), "fuel_warp_9", ""},
}};

// Damage is shown before kill.
constexpr std::array<EditorRow, 9> BeamRows = {{
    {N_("Nome arma a raggi:"), "name", ""},
    {N_("Tecnologia:"), "tech", ""},
    {N_("Massa:"), "mass", N_(" KTs")},
    {N_("Tritanio:"), "tritanium", N_(" KTs")},
    {N_("Duranio:"), "duranium", N_(" KTs")},
    {N_("Molibdeno:"), "molybdenum", N_(" KTs")},
    {N_("Costo:"), "cost", N_(" MCs")},
    {N_("Forza distruttiva:"), "damage_power", N_(" TWs")},
    {N_("Radiazioni mortali:"), "kill_power", N_(" TWs")},
}};

constexpr std::array<EditorRow, 10> TorpedoRows = {{
    {N_("Nome lancia-siluri:"), "name", ""},
    {N_("Tecnologia:"), "tech", ""},
    {N_("Massa:"), "mass", N_(" KTs")},
    {N_("Tritanio:"), "tritanium", N_(" KTs")},
    {N_("Duranio:"), "duranium", N_(" KTs")},
    {N_("Molibdeno:"), "molybdenum", N_(" KTs")},
    {N_("Costo:"), "launcher_cost", N_(" MCs")},
    {N_("Forza distruttiva:"), "damage_power", N_(" TWs")},
    {N_("Radiazioni mortali:"), "kill_power", N_(" TWs")},
    {N_("Costo di ogni siluro:"), "torpedo_cost", N_(" MCs")},
}};

constexpr EditorLayout HullLayout = {RecordKind::Hull, HullCount, HullRecord::Size, HullRecord::NameLength, true, true, 18,
                                     500, 280, 300, 490, 440, 305, 513, 531, 180, 425, 295, 240, 32767, HullRows};
constexpr EditorLayout EngineLayout = {RecordKind::Engine, EngineCount, EngineRecord::Size, EngineRecord::NameLength, false, false, 16,
                                       400, 290, 310, 390, 340, 315, 413, 431, 190, 345, 305, 140, EngineCeiling,
                                       EngineRows};
constexpr EditorLayout BeamLayout = {RecordKind::Beam, BeamCount, BeamRecord::Size, BeamRecord::NameLength, false, false, 17,
                                     400, 200, 220, 390, 340, 225, 413, 431, 190, 345, 215, 140, 32767, BeamRows};
constexpr EditorLayout TorpedoLayout = {RecordKind::Torpedo, TorpedoCount, TorpedoRecord::Size, TorpedoRecord::NameLength, false, false,
                                        19, 400, 215, 235, 390, 340, 240, 413, 431, 190, 345, 230, 140, 32767,
                                        TorpedoRows};

constexpr int WindowX = 50, WindowY = 50;
constexpr int LabelX = 60;
constexpr int ArrowY = 55;
constexpr int PlateSize = 14;
constexpr int OkWidth = 100, OkHeight = 18;
constexpr int FieldHeight = 19;
// The hull picture and its plates. The left-triangle plate raises the number, the
// right-triangle one lowers it: the opposite sense to the item arrows.
constexpr int PictureX = 430, PictureY = 80;
constexpr int PictureUpX = 500, PictureDownX = 518, PicturePlateY = 182;
constexpr int FirstPicture = 1, LastPicture = 151;

int RowY(int row) { return 15 * row + 60; }

// --- The dialog's state ------------------------------------------------------------------

enum class Plate { None, Ok, Previous, Next, PictureUp, PictureDown };

struct EditorSession {
    const EditorLayout* Layout = nullptr;
    int16_t* Current = nullptr;                  // CurrentHull, CurrentEngine, ...
    std::array<uint8_t, EngineRecord::Size> Copy{};  // the working copy (the largest record fits)
    int SelectedRow = 1;
    Plate Pressed = Plate::None;
    bool Pasted = false;  // the clipboard was pasted or swapped in during the session
};

static_assert(EngineRecord::Size >= HullRecord::Size && EngineRecord::Size >= BeamRecord::Size &&
              EngineRecord::Size >= TorpedoRecord::Size);

// The stored bytes of item n of the session's kind.
uint8_t* StoredRecord(const EditorSession& s, int n) {
    const auto index = static_cast<size_t>(n);
    if (s.Layout == &HullLayout) return ShipList.Hulls.at(index).Bytes.data();
    if (s.Layout == &EngineLayout) return ShipList.Engines.at(index).Bytes.data();
    if (s.Layout == &BeamLayout) return ShipList.Beams.at(index).Bytes.data();
    return ShipList.Torpedoes.at(index).Bytes.data();
}

void FetchCopy(EditorSession& s) { std::memcpy(s.Copy.data(), StoredRecord(s, *s.Current), s.Layout->RecordSize); }
void StoreCopy(const EditorSession& s) { std::memcpy(StoredRecord(s, *s.Current), s.Copy.data(), s.Layout->RecordSize); }

HullRecord CopyAsHull(const EditorSession& s) {
    HullRecord hull;
    std::memcpy(hull.Bytes.data(), s.Copy.data(), HullRecord::Size);
    return hull;
}
void SetCopyFromHull(EditorSession& s, const HullRecord& hull) { std::memcpy(s.Copy.data(), hull.Bytes.data(), HullRecord::Size); }

const RecordField& FieldOf(const EditorSession& s, const EditorRow& row) {
    return FieldByKey(s.Layout->Kind, row.Key);
}
int32_t FieldValue(const EditorSession& s, const EditorRow& row) { return FieldValue(FieldOf(s, row), s.Copy.data()); }
std::string CopyName(const EditorSession& s) { return GetName(s.Copy.data(), s.Layout->NameLength); }

// The value as the row shows it: a blank and the whole name, or the number text with
// its suffix.
std::string ValueText(const EditorSession& s, const EditorRow& row) {
    if (FieldOf(s, row).Kind == FieldKind::Name) return " " + CopyName(s);
    const int32_t value = FieldValue(s, row);
    if (row.SuffixPlural != nullptr) return NumberText(value) + i18n::PluralText(row.Suffix, row.SuffixPlural, value);
    return NumberText(value) + (*row.Suffix != 0 ? _(row.Suffix) : std::string());
}

// The text the field starts with: the name without its trailing blanks, the number
// without its leading blank.
std::string StartText(const EditorSession& s, const EditorRow& row) {
    if (FieldOf(s, row).Kind == FieldKind::Name) return TrimTrailingSpaces(CopyName(s));
    std::string text = NumberText(FieldValue(s, row));
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

// --- Drawing -----------------------------------------------------------------------------

void DrawLabel(const EditorSession& s, int row, bool highlighted) {
    const std::string label = _(s.Layout->Rows[static_cast<size_t>(row - 1)].Label);
    if (highlighted)
        DrawText(label, LabelX, RowY(row), 15, 0, 0, 9, 0);  // white on light blue
    else
        DrawText(label, LabelX, RowY(row), 0, 0, 0, 7, 0);
}

void DrawPlate(const EditorSession& s, Plate plate, bool pressed) {
    const EditorLayout& l = *s.Layout;
    switch (plate) {
        case Plate::Ok: DrawFrame(2, l.OkX, l.OkY, OkWidth, OkHeight, _("&Ok"), pressed ? 2 : 0); break;
        case Plate::Previous: DrawFrame(2, l.PreviousX, ArrowY, PlateSize, PlateSize, "\x11", pressed ? 1 : 0); break;
        case Plate::Next: DrawFrame(2, l.NextX, ArrowY, PlateSize, PlateSize, "\x10", pressed ? 1 : 0); break;
        case Plate::PictureUp:
            DrawFrame(2, PictureUpX, PicturePlateY, PlateSize, PlateSize, "\x11", pressed ? 1 : 0);
            break;
        case Plate::PictureDown:
            DrawFrame(2, PictureDownX, PicturePlateY, PlateSize, PlateSize, "\x10", pressed ? 1 : 0);
            break;
        case Plate::None: break;
    }
}

void DrawValues(const EditorSession& s) {
    const EditorLayout& l = *s.Layout;
    HideMouse();
    platform::FillRectangle(l.ValueX, 75, l.ClearX2, l.ClearY2, 7);
    ShowMouse();
    for (size_t i = 0; i < l.Rows.size(); ++i) {
        const EditorRow& row = l.Rows[i];
        // The name is held to the value rectangle; numbers always fit.
        const int maxWidth = FieldByKey(l.Kind, row.Key).Kind == FieldKind::Name ? l.ClearX2 - l.ValueX : 0;
        DrawText(ValueText(s, row), l.ValueX, RowY(static_cast<int>(i) + 1), 0, 0, 1, 7, maxWidth);
    }
}

std::string EditorTitle(const EditorSession& s) { return i18n::Format(_("Modifica %1"), {CopyName(s)}); }

// Shows the item of the working copy: title, picture, item arrows, values.
void RedrawItem(EditorSession& s) {
    const EditorLayout& l = *s.Layout;
    DrawWindow(EditorTitle(s), WindowX, WindowY, l.WindowWidth, l.WindowHeight, 0, 1, l.Icon);
    if (l.HasPicture) {
        if (Editor.CurrentHull == Editor.LoadedPictureHull) {
            PutPicture(PictureX, PictureY);
        } else {
            LoadHullPicture(PictureX, PictureY, CopyAsHull(s).PictureNumber(), Editor.CurrentHull);
            Editor.LoadedPictureHull = Editor.CurrentHull;
        }
    }
    DrawPlate(s, Plate::Previous, false);
    DrawPlate(s, Plate::Next, false);
    s.Pressed = Plate::None;
    DrawValues(s);
}

void OpenWindow(EditorSession& s) {
    const EditorLayout& l = *s.Layout;
    DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
    FetchCopy(s);
    DrawWindow(EditorTitle(s), WindowX, WindowY, l.WindowWidth, l.WindowHeight, 2, 1, l.Icon);
    if (l.HasPicture) DrawText(_("Immagine"), 430, 180, 0, 0, 1, 7, 0);
    DrawButton(4, 55, l.SeparatorY, l.SeparatorWidth, 1, "", 1);
    DrawPlate(s, Plate::Ok, false);
    if (l.HasPicture) {
        DrawPlate(s, Plate::PictureUp, false);
        DrawPlate(s, Plate::PictureDown, false);
    }
    DrawText(_(l.Rows[0].Label), LabelX, RowY(1), 15, 0, 0, 9, 0);
    for (int row = 2; row <= static_cast<int>(l.Rows.size()); ++row)
        DrawText(_(l.Rows[static_cast<size_t>(row - 1)].Label), LabelX, RowY(row), 0, 0, 1, 7, 0);
    s.SelectedRow = 1;
    RedrawItem(s);
}

// --- Actions -----------------------------------------------------------------------------

void StepItem(EditorSession& s, int step) {
    StoreCopy(s);
    int next = *s.Current + step;
    if (next < 1) next = s.Layout->ItemCount;
    if (next > s.Layout->ItemCount) next = 1;
    *s.Current = static_cast<int16_t>(next);
    FetchCopy(s);
    RedrawItem(s);
}

void MoveHighlight(EditorSession& s, int step) {
    const int rows = static_cast<int>(s.Layout->Rows.size());
    DrawLabel(s, s.SelectedRow, false);
    s.SelectedRow += step;
    if (s.SelectedRow < 1) s.SelectedRow = rows;
    if (s.SelectedRow > rows) s.SelectedRow = 1;
    DrawLabel(s, s.SelectedRow, true);
}

std::string UpperCaseLetters(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void EditRow(EditorSession& s) {
    const EditorLayout& l = *s.Layout;
    const EditorRow& row = l.Rows[static_cast<size_t>(s.SelectedRow - 1)];
    std::string text = TextField(l.ValueX, RowY(s.SelectedRow), l.FieldWidth, FieldHeight, StartText(s, row));
    const RecordField& field = FieldOf(s, row);
    if (field.Kind == FieldKind::Name) {
        text = text.substr(0, l.NameLength);
        if (l.UpperCaseName) text = UpperCaseLetters(text);
        PutName(s.Copy.data(), l.NameLength, text);
    } else {
        const std::optional<int32_t> value = ReadTypedNumber(text, l.Ceiling);
        if (value && *value >= field.EditorMin && *value <= field.EditorMax)
            SetFieldValue(field, s.Copy.data(), *value);
        // Bays and tubes exclude each other; the rule runs also when the value was refused.
        if (!row.Excludes.empty()) {
            const RecordField& other = FieldByKey(l.Kind, row.Excludes);
            if (FieldValue(field, s.Copy.data()) != 0 && FieldValue(other, s.Copy.data()) != 0)
                SetFieldValue(other, s.Copy.data(), 0);
        }
    }
    DrawValues(s);
}

void RaisePressedPlate(EditorSession& s) {
    if (s.Pressed != Plate::None) DrawPlate(s, s.Pressed, false);
    s.Pressed = Plate::None;
}

void StepPicture(EditorSession& s, int step) {
    HullRecord hull = CopyAsHull(s);
    int number = hull.PictureNumber() + step;
    if (number > LastPicture) number = FirstPicture;
    if (number < FirstPicture) number = LastPicture;
    hull.SetPictureNumber(static_cast<int16_t>(number));
    SetCopyFromHull(s, hull);
    // The buffer now holds the working copy's picture; LoadedPictureHull stays, since it
    // is still the current hull's (if unsaved) picture.
    LoadHullPicture(PictureX, PictureY, number, Editor.CurrentHull);
    RaisePressedPlate(s);
    DrawPlate(s, Plate::PictureUp, false);
    DrawPlate(s, Plate::PictureDown, false);
}

bool ClipboardEmpty() { return Editor.HullClipboard.TechLevel() == 0; }

// After a paste or a swap the record shown is another one: its picture is read afresh.
void ShowPastedRecord(EditorSession& s) {
    Editor.LoadedPictureHull = 0;
    RedrawItem(s);
}

void CopyToClipboard(const EditorSession& s) {
    Editor.HullClipboard = CopyAsHull(s);
    Editor.HullClipboardFull = !ClipboardEmpty();
}

void PasteFromClipboard(EditorSession& s) {
    if (ClipboardEmpty()) return;
    s.Pasted = true;
    SetCopyFromHull(s, Editor.HullClipboard);
    ShowPastedRecord(s);
}

void SwapWithClipboard(EditorSession& s) {
    if (ClipboardEmpty()) return;
    s.Pasted = true;
    const HullRecord previous = CopyAsHull(s);
    SetCopyFromHull(s, Editor.HullClipboard);
    Editor.HullClipboard = previous;
    Editor.HullClipboardFull = !ClipboardEmpty();
    ShowPastedRecord(s);
}

// Esc: the hull editor first shows the stored hull's picture again, so that a picture
// number changed in the working copy is undone on the screen and in the palette.
void Leave(const EditorSession& s) {
    if (s.Layout->HasPicture) {
        const HullRecord& stored = ShipList.Hulls.at(static_cast<size_t>(Editor.CurrentHull));
        LoadHullPicture(PictureX, PictureY, stored.PictureNumber(), Editor.CurrentHull);
    }
}

bool Inside(int x, int y, int left, int top, int width, int height) {
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

Plate PlateAt(const EditorSession& s, int x, int y) {
    const EditorLayout& l = *s.Layout;
    if (Inside(x, y, l.OkX, l.OkY, OkWidth, OkHeight)) return Plate::Ok;
    if (Inside(x, y, l.PreviousX, ArrowY, PlateSize, PlateSize)) return Plate::Previous;
    if (Inside(x, y, l.NextX, ArrowY, PlateSize, PlateSize)) return Plate::Next;
    if (l.HasPicture) {
        if (Inside(x, y, PictureUpX, PicturePlateY, PlateSize, PlateSize)) return Plate::PictureUp;
        if (Inside(x, y, PictureDownX, PicturePlateY, PlateSize, PlateSize)) return Plate::PictureDown;
    }
    return Plate::None;
}

enum class Outcome { Stay, Close };

// Keys are taken in capitals: o and O are the same key.
Outcome HandleKey(EditorSession& s, std::string key) {
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
    const bool hull = s.Layout->HasPicture;
    if (key == Keys::Esc) {
        Leave(s);
        return Outcome::Close;
    }
    if (key.size() == 1 && key[0] == HotKeyLetter(_("&Ok"))) {
        StoreCopy(s);
        return Outcome::Close;
    }
    if (key == Keys::Left) StepItem(s, -1);
    else if (key == Keys::Right) StepItem(s, +1);
    else if (key == Keys::Up) MoveHighlight(s, -1);
    else if (key == Keys::Down) MoveHighlight(s, +1);
    else if (key == Keys::Enter) EditRow(s);
    else if (hull && key == Keys::PgUp) StepPicture(s, +1);
    else if (hull && key == Keys::PgDn) StepPicture(s, -1);
    else if (hull && key == Keys::CtrlIns) CopyToClipboard(s);
    else if (hull && key == Keys::Ins) PasteFromClipboard(s);
    else if (hull && key == Keys::AltIns) SwapWithClipboard(s);
    return Outcome::Stay;
}

Outcome HandleMouse(EditorSession& s, int x, int y, int buttons) {
    const Plate over = PlateAt(s, x, y);
    if (buttons == 1) {
        if (over == Plate::None) {
            RaisePressedPlate(s);
        } else if (over != s.Pressed) {
            // Only one plate is ever drawn pressed: a jump from one to another raises the first.
            RaisePressedPlate(s);
            DrawPlate(s, over, true);
            s.Pressed = over;
        }
        return Outcome::Stay;
    }
    if (buttons != 0 || over == Plate::None || over != s.Pressed) return Outcome::Stay;
    s.Pressed = Plate::None;
    switch (over) {
        case Plate::Ok:
            StoreCopy(s);
            return Outcome::Close;
        case Plate::Previous: StepItem(s, -1); break;
        case Plate::Next: StepItem(s, +1); break;
        case Plate::PictureUp: StepPicture(s, +1); break;
        case Plate::PictureDown: StepPicture(s, -1); break;
        case Plate::None: break;
    }
    return Outcome::Stay;
}

void RunSession(EditorSession& s) {
    OpenWindow(s);
    for (;;) {
        if (HandleKey(s, ReadKey()) == Outcome::Close) return;
        int x = 0, y = 0, buttons = 0;
        ReadMouse(x, y, buttons);
        if (HandleMouse(s, x, y, buttons) == Outcome::Close) return;
    }
}

// One session of an editor is one step of the history: what it stored, on its Ok and on
// its steps to other items. A session that stored no change records nothing.
void RunEditor(const EditorLayout& layout, int16_t& current) {
    EditorSession s;
    s.Layout = &layout;
    s.Current = &current;
    if (current < 1 || current > layout.ItemCount) current = 1;
    RunSession(s);
    RecordChange(s.Pasted ? _("incolla su %1") : _("modifica di %1"));
}

}  // namespace

std::optional<int32_t> ReadTypedNumber(const std::string& text, int32_t ceiling) {
    const size_t n = text.size();
    const auto isDigit = [&](size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
    size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The longest piece that reads as an unsigned decimal number. Its decimal magnitude
    // (the power of ten of its first significant digit, plus one) tells a number too
    // large for a double from one too small, whatever the locale.
    const size_t start = i;
    size_t digits = 0;
    long magnitude = 0;
    bool significant = false;
    for (; isDigit(i); ++i, ++digits) {
        significant = significant || text[i] != '0';
        if (significant) ++magnitude;
    }
    if (i < n && text[i] == '.') {
        for (++i; isDigit(i); ++i, ++digits) {
            if (significant) continue;
            significant = text[i] != '0';
            if (!significant) --magnitude;
        }
    }
    double value = 0;
    if (digits > 0 && significant) {
        size_t end = i;
        if (i < n && (text[i] == 'e' || text[i] == 'E')) {
            size_t j = i + 1;
            bool negativeExponent = false;
            if (j < n && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
            long exponent = 0;
            if (isDigit(j)) {
                for (; isDigit(j); ++j) exponent = std::min(exponent * 10 + (text[j] - '0'), 100000L);
                end = j;
                magnitude += negativeExponent ? -exponent : exponent;
            }
        }
        const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
        if (ec == std::errc::result_out_of_range) value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        else if (ec != std::errc()) value = 0;
    }
    if (negative) value = -value;
    if (value > ceiling) return ceiling;
    // -0.5 and anything above it round to 0; below it the number is negative.
    if (value < -0.5) return std::nullopt;
    return platform::RoundHalfEven(value);
}

void EditHull() { RunEditor(HullLayout, Editor.CurrentHull); }
void EditEngine() { RunEditor(EngineLayout, Editor.CurrentEngine); }
void EditBeam() { RunEditor(BeamLayout, Editor.CurrentBeam); }
void EditTorpedo() { RunEditor(TorpedoLayout, Editor.CurrentTorpedo); }
