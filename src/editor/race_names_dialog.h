// The race names dialog ("Nomi delle razze...", in the Opzioni menu and at the foot of a
// race's hull list): the full name, the short name and the adjective of each of the 11
// races, as RACE.NM holds them, each edited in the window library's text field.
#pragma once

// Shows the dialog until Esc. Arrows choose a name, Enter (or a click on it) edits it; a
// name too long for its field is refused with a message. Each name changed is one step of
// the history. The caller redraws the main window.
void EditRaceNames();
