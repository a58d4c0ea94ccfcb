// The editor of the current hull's PHost functions ("Funzioni dello scafo...", Enter or a
// click on the abilities frame of a PHost game).
#pragma once

// Shows the current hull's functions until Esc: the arrows or a click choose a line, Ins adds one (the 41 basic functions by
// name and description), Canc removes the chosen one, Invio chooses its races (the 11,
// ticked), L its experience levels (from-to), N whether it goes to the hull or to the
// ships built of it. Each change is one step of the history. In a HOST game the first
// change asks whether the list is to become a PHost game (a new hullfunc.txt on the next
// save). The caller redraws the main window.
void EditHullFunctions();
