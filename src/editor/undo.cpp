// The history of changes: whole states, compared and put back.
#include "editor/undo.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_state.h"
#include "editor/status_message.h"

namespace {

// Keeps a row of whole list states and moves a position along it, so undo and redo copy a
// neighbouring state back into ShipList and HullFunctions instead of reversing single edits.
// StartChangeHistory must come first; after that RecordChange compares the live list with the
// entry at the position and appends a new one only when they differ. The modified mark comes from
// comparing the live list with a separate saved state, not from the position. An entry's label and
// item belong to the step from the entry before it.
struct HistoryEntry {
    ListState State;
    std::string Label;  // the change that led to this state ("" for the first entry)
    ChangedItem Item;   // where that change shows
};

struct ChangeHistory {
    std::vector<HistoryEntry> Entries;  // empty until StartChangeHistory
    size_t Position = 0;                // the entry that is the present state
    // A copy of its own, not an index into Entries, so it outlives the entry it came from when
    // that is cut off as redo or dropped as the oldest.
    std::optional<ListState> Saved;     // the state last read or saved
};
ChangeHistory History;

template <typename Records>
bool SameRecords(const Records& a, const Records& b) {
    // Records count from 1; element 0 is left out, so a difference there is not seen as a change.
    for (size_t i = 1; i < a.size(); ++i)
        if (a[i].Bytes != b[i].Bytes) return false;
    return true;
}

template <typename Records>
int FirstDifferentRecord(const Records& a, const Records& b) {
    // Since numbering starts at 1, the 0 returned for no difference also works as false in the
    // conditions of FirstChangedItem.
    for (size_t i = 1; i < a.size(); ++i)
        if (a[i].Bytes != b[i].Bytes) return static_cast<int>(i);
    return 0;
}

void ShowItem(const ChangedItem& item) {
    SelectItem(item);
    // The record put back may have another picture.
    Editor.LoadedPictureHull = 0;
}

void SetModified() { ShipList.Modified = ListDiffersFromSaved(); }

// The name of an item for a label: trailing blanks and hot-key marks left out, so that
// the menu item the label goes into keeps its own hot key.
std::string ItemName(const ListState& state, const ChangedItem& item) {
    // A negative number becomes a huge index here, fails the bounds tests below and gives an empty
    // name.
    const auto i = static_cast<size_t>(item.Item);
    std::string name;
    switch (item.Tab) {
        case 2: name = i < state.Engines.size() ? state.Engines[i].DisplayName() : ""; break;
        case 3: name = i < state.Beams.size() ? state.Beams[i].DisplayName() : ""; break;
        case 4: name = i < state.Torpedoes.size() ? state.Torpedoes[i].DisplayName() : ""; break;
        default: name = i < state.Hulls.size() ? state.Hulls[i].DisplayName() : ""; break;
    }
    std::erase(name, '&');
    return name;
}

// The label with "%1" as the name of the item the change touched.
std::string FilledLabel(std::string label, const ListState& state, const ChangedItem& item) {
    // Just the first "%1" is replaced; a label without one stays as it is.
    if (const size_t at = label.find("%1"); at != std::string::npos) label.replace(at, 2, ItemName(state, item));
    return label;
}

}  // namespace

ChangedItem CurrentItem() {
    switch (Editor.CurrentTab) {
        case 2: return {2, Editor.CurrentEngine};
        case 3: return {3, Editor.CurrentBeam};
        case 4: return {4, Editor.CurrentTorpedo};
        default: return {1, Editor.CurrentHull};
    }
}

void SelectItem(const ChangedItem& item) {
    // The numbers kept for the other tabs are left alone, so each still shows its own item when
    // the user returns to it.
    Editor.CurrentTab = static_cast<int16_t>(item.Tab);
    const auto number = static_cast<int16_t>(item.Item);
    switch (item.Tab) {
        case 2: Editor.CurrentEngine = number; break;
        case 3: Editor.CurrentBeam = number; break;
        case 4: Editor.CurrentTorpedo = number; break;
        default: Editor.CurrentHull = number; break;
    }
}

bool SameListState(const ListState& a, const ListState& b) {
    return SameRecords(a.Hulls, b.Hulls) && SameRecords(a.Engines, b.Engines) &&
           SameRecords(a.Torpedoes, b.Torpedoes) && SameRecords(a.Beams, b.Beams) &&
           a.Assignment.Slots == b.Assignment.Slots && a.EmptySlots == b.EmptySlots && a.RaceNames == b.RaceNames &&
           a.RaceFullNames == b.RaceFullNames && a.RaceAdjectives == b.RaceAdjectives &&
           a.HostConfig == b.HostConfig && a.HullFunctionHulls == b.HullFunctionHulls &&
           a.PhostGame == b.PhostGame;
}

// A field added to ListState must be handled here, in RestoreListState and in SameListState; left
// out of the comparison, a change to it alone would be neither recorded nor marked as modified.
ListState CaptureListState() {
    ListState state;
    state.Hulls = ShipList.Hulls;
    state.Engines = ShipList.Engines;
    state.Torpedoes = ShipList.Torpedoes;
    state.Beams = ShipList.Beams;
    state.Assignment = ShipList.Assignment;
    state.EmptySlots = ShipList.EmptySlots;
    state.RaceNames = ShipList.RaceNames;
    state.RaceFullNames = ShipList.RaceFullNames;
    state.RaceAdjectives = ShipList.RaceAdjectives;
    state.HostConfig = ShipList.HostConfig;
    state.HullFunctionHulls = HullFunctions.Hulls;
    state.PhostGame = HullFunctions.PhostGame;
    return state;
}

// Puts back the data only. The selection and the modified mark are set afterwards by UndoChange
// and RedoChange.
void RestoreListState(const ListState& state) {
    ShipList.Hulls = state.Hulls;
    ShipList.Engines = state.Engines;
    ShipList.Torpedoes = state.Torpedoes;
    ShipList.Beams = state.Beams;
    ShipList.Assignment = state.Assignment;
    ShipList.EmptySlots = state.EmptySlots;
    ShipList.RaceNames = state.RaceNames;
    ShipList.RaceFullNames = state.RaceFullNames;
    ShipList.RaceAdjectives = state.RaceAdjectives;
    ShipList.HostConfig = state.HostConfig;
    HullFunctions.Hulls = state.HullFunctionHulls;
    HullFunctions.PhostGame = state.PhostGame;
}

ChangedItem FirstChangedItem(const ListState& before, const ListState& after, ChangedItem fallback) {
    if (const int hull = FirstDifferentRecord(before.Hulls, after.Hulls)) return {1, hull};
    if (const int engine = FirstDifferentRecord(before.Engines, after.Engines)) return {2, engine};
    if (const int beam = FirstDifferentRecord(before.Beams, after.Beams)) return {3, beam};
    if (const int torpedo = FirstDifferentRecord(before.Torpedoes, after.Torpedoes)) return {4, torpedo};
    for (int race = 1; race <= RaceCount; ++race)
        for (int slot = 1; slot <= SlotCount; ++slot) {
            const int old = before.Assignment(race, slot), now = after.Assignment(race, slot);
            if (old == now) continue;
            // The hull now in the slot is preferred, and the old one serves when the slot was
            // emptied: 12 to 30 shows hull 30, 12 to 0 shows hull 12.
            const int hull = now >= 1 && now <= HullCount ? now : old;
            if (hull >= 1 && hull <= HullCount) return {1, hull};
        }
    for (int hull = 1; hull <= HullCount; ++hull)
        if (before.HullFunctionHulls[static_cast<size_t>(hull)] != after.HullFunctionHulls[static_cast<size_t>(hull)])
            return {1, hull};
    return fallback;
}

void StartChangeHistory() {
    History = ChangeHistory{};
    // The first entry's label and item are placeholders: undo needs a position above 0 and redo
    // reads the entry after the position, so neither uses them.
    History.Entries.push_back({CaptureListState(), "", {}});
    History.Saved = History.Entries.front().State;
    ShipList.Modified = false;
}

void MarkListSaved() {
    if (History.Entries.empty()) {
        StartChangeHistory();
        return;
    }
    // The present entry is overwritten rather than a new one added, so what the save itself
    // changed does not become an undo step. Entries before and after it stay as they were.
    History.Entries[History.Position].State = CaptureListState();
    History.Saved = History.Entries[History.Position].State;
    ShipList.Modified = false;
}

void RecordChange(const std::string& label) {
    if (History.Entries.empty()) {
        ShipList.Modified = true;
        return;
    }
    ListState now = CaptureListState();
    // A reference into Entries, which push_back may move in memory, so the item and the label text
    // are worked out before the row is changed.
    const ListState& present = History.Entries[History.Position].State;
    if (!SameListState(now, present)) {
        const ChangedItem item = FirstChangedItem(present, now, CurrentItem());
        // The item by the name it had before the change: a paste over a hull names the
        // hull pasted over, not the one whose copy it now holds.
        std::string text = FilledLabel(label, present, item);
        History.Entries.resize(History.Position + 1);  // what could be redone is gone
        History.Entries.push_back({std::move(now), std::move(text), item});
        // 200 steps need 201 states. The 202nd push drops the oldest, leaving the position at 200;
        // the new first entry keeps its label, but can no longer be undone.
        if (History.Entries.size() > MaxUndoSteps + 1) History.Entries.erase(History.Entries.begin());
        History.Position = History.Entries.size() - 1;
        // What the status line said is about the list before this change.
        ForgetStatusMessage();
    }
    // Also runs when nothing was recorded, so the mark is right even after a change without
    // effect.
    SetModified();
}

bool CanUndo() { return History.Position > 0 && History.Position < History.Entries.size(); }
// Adding 1 to the position, rather than taking 1 from the size, keeps the unsigned sum from
// wrapping when the history is empty.
bool CanRedo() { return History.Position + 1 < History.Entries.size(); }

std::string UndoLabel() { return CanUndo() ? History.Entries[History.Position].Label : std::string(); }
std::string RedoLabel() { return CanRedo() ? History.Entries[History.Position + 1].Label : std::string(); }

bool UndoChange() {
    if (!CanUndo()) return false;
    // Taken before stepping back, because the item belongs to the entry being left: undo from
    // entry 3 to 2 shows the item of entry 3, as does redo from 2 to 3.
    const ChangedItem item = History.Entries[History.Position].Item;
    --History.Position;
    RestoreListState(History.Entries[History.Position].State);
    ShowItem(item);
    SetModified();
    return true;
}

bool RedoChange() {
    if (!CanRedo()) return false;
    ++History.Position;
    RestoreListState(History.Entries[History.Position].State);
    ShowItem(History.Entries[History.Position].Item);
    SetModified();
    return true;
}

// Compares contents, so retyping the saved value by hand clears the mark just as undo does.
bool ListDiffersFromSaved() { return !History.Saved || !SameListState(CaptureListState(), *History.Saved); }

void ResetChangeHistory() { History = ChangeHistory{}; }
