// The history of the changes to the list, for undo and redo, and the one rule of the
// modified mark: ShipList.Modified is true exactly while the list in memory differs from
// the list last read or saved.
//
// The history is a row of whole states of what the user can change (ListState: the
// records, the hull availability, the race names, the host switches, the hull functions),
// a few KB each. Its entry at the position is always the present state; every entry but
// the first carries the label of the change that led to it and the item that change
// touched. A change is one call after it is made:
//
//     ... change ShipList, HullFunctions ...
//     RecordChange(_("modifica di ") + name);
//
// RecordChange compares the present state with the entry at the position; a change that
// changed nothing records nothing. Undo and redo put a whole state back and set Modified
// by comparing it with the saved state, so undoing back to what was saved clears it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shiplist/hull_functions.h"
#include "shiplist/ship_list.h"

// What a change can touch. The fillers and the checksum are not part of it: they are
// the save's business, not the user's.
struct ListState {
    std::array<HullRecord, HullCount + 1> Hulls{};
    std::array<EngineRecord, EngineCount + 1> Engines{};
    std::array<TorpedoRecord, TorpedoCount + 1> Torpedoes{};
    std::array<BeamRecord, BeamCount + 1> Beams{};
    HullAssignment Assignment;
    std::array<int16_t, RaceCount + 1> EmptySlots{};
    std::array<std::string, RaceCount + 1> RaceNames;
    std::array<std::string, RaceCount + 1> RaceFullNames;
    std::array<std::string, RaceCount + 1> RaceAdjectives;
    std::array<int16_t, HostConfigWords> HostConfig{};
    HullFunctionTable HullFunctionHulls;
    // Whether the list is a PHost game (a HOST game becomes one with its first function
    // edit). The hull-function file itself is not part of a state: it is what the folder
    // holds, which undo does not change, and the next save writes what the state needs.
    bool PhostGame = false;
};
bool SameListState(const ListState& a, const ListState& b);

// The state of ShipList and HullFunctions now, and putting one back.
ListState CaptureListState();
void RestoreListState(const ListState& state);

// Where a change shows: the tab (1 hulls .. 4 torpedo launchers) and the item on it.
struct ChangedItem {
    int Tab = 1;
    int Item = 1;
};
// The tab and item the editor shows now.
ChangedItem CurrentItem();
// Makes item the tab and item the editor shows (nothing is drawn).
void SelectItem(const ChangedItem& item);
// The first item that differs between two states (records first, then the hull
// availability and the hull functions, which show on the hull's tab); fallback when
// nothing of an item differs (race names, host switches).
ChangedItem FirstChangedItem(const ListState& before, const ListState& after, ChangedItem fallback);

// The longest history kept; the oldest steps go first.
constexpr int MaxUndoSteps = 200;

// After a folder's list was read (and before anything changes it): the history holds
// only the present state, which is also the saved one. Modified becomes false.
void StartChangeHistory();
// After a save wrote the list: the present state is the saved one (the save's own
// changes, the empty-slot pass, become part of it). Modified becomes false.
void MarkListSaved();
// Records the change just made under label (the words after "Annulla" and "Ripeti",
// code page 437; a "%1" in it becomes the name the item the change touched had before
// it). Nothing is recorded when nothing differs. Clears what could be redone and forgets
// the status line's message. Sets Modified. Before any StartChangeHistory (a dialog
// tried on its own) the change cannot be compared and only sets Modified.
void RecordChange(const std::string& label);

bool CanUndo();
bool CanRedo();
// The label of the change that undo (redo) would take back (make again); "" when none.
std::string UndoLabel();
std::string RedoLabel();
// Takes the last change back (makes the next one again): the state before it (after it)
// is put back, Modified set by comparing with the saved state, and the tab and item the
// change touched become the current ones. False when there is nothing to do. The caller
// redraws.
bool UndoChange();
bool RedoChange();

// Whether the list in memory differs from the list last read or saved (true before any
// StartChangeHistory).
bool ListDiffersFromSaved();

// Forgets the history (tests; a fresh run).
void ResetChangeHistory();
