// The editors of hulls, engines, beam weapons and torpedo launchers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Each edits the current item of its kind in a modal window: Enter edits the highlighted
// row, Left and Right store the item and step to its neighbour, O (or the Ok plate)
// stores and leaves, Esc leaves without storing the item shown. The hull editor adds the
// picture number (PgUp, PgDn and its two plates) and the hull clipboard (Ctrl+Ins copy,
// Ins paste, Alt+Ins swap). Every edit sets ShipList.Modified. The caller redraws the
// main window afterwards.
void EditHull();
void EditEngine();
void EditBeam();
void EditTorpedo();

// The value of a number typed into an editor's row: leading blanks skipped, then an
// optional sign, digits, a decimal point with a fraction and an exponent, read up to the
// first character that cannot continue the number (no number at all reads as 0). A value
// above ceiling becomes ceiling; any other is rounded to the nearest integer, halves to
// even. Empty when the rounded value is negative: no row takes one.
std::optional<int32_t> ReadTypedNumber(const std::string& text, int32_t ceiling);
