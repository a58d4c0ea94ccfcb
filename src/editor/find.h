// Finding an item by its name: Ctrl+F ("Trova..." in the Opzioni menu) asks for a text,
// F3 goes on to the next item whose name holds it.
#pragma once

#include <optional>
#include <string>

#include "editor/undo.h"

// A name as the search compares it (code page 437): letters in small case, the accented
// letters of code page 437 as their plain letter (É, è, ê and ë are e), everything else
// as it is.
std::string SearchForm(const std::string& cp437Text);

// The next item after the current one, going on through the tabs in their order (hulls,
// engines, beam weapons, torpedo launchers) and round to the current item itself, whose
// name holds text by SearchForm; nothing when no name holds it (or text is empty).
std::optional<ChangedItem> FindItem(const std::string& text);

// Ctrl+F: asks for the text (offering the last one), then goes to the next match. The
// caller's screen is redrawn; a search without a match says so in the status line.
void FindByName();
// F3: the next match of the last text; without one it asks as Ctrl+F does.
void FindNext();
