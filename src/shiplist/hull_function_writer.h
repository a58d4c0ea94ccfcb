// Writing a PHost game's hull functions back into the file they came from, changing it as
// little as possible.
//
// Every line that does not concern a changed hull stays byte for byte: comments, order,
// blank lines, line ends. The changes go in after the last statement of the hull-function
// part (the end of a hullfunc.txt, the end of the last "% hullfunc" section of a
// shiplist.txt) as one block a hull, in the form every PHost version reads the same way:
// the hull by its number, every action as a whole list ("- +1 +4"), Level right before
// the one action it is for, AssignTo = Ship only around ship-target actions:
//
//     # Kyrel 98: hull 15
//     Hull = 15
//     Function = Hyperdrive
//     RacesAllowed = - +10
//
// A block this writer made earlier for a hull that changes again is replaced, so that
// saving often does not make the file grow. The new text is read back with the reader;
// when it does not give exactly the wanted functions of every hull, nothing is written.
#pragma once

#include <string>

#include "shiplist/hull_functions.h"

struct HullFunctionWriting {
    bool Changed = false;  // the wanted functions differ from the file's: Text is to be written
    std::string Text;      // the file's new bytes
    std::string Fault;     // why the file cannot be written ("" when it can), UTF-8
};

// The new text of source's file so that the reader gives wanted (every hull's grants, as
// HullFunctionState::Hulls holds them). An empty source (a HOST game about to become a
// PHost one: no file yet) gives a new hullfunc.txt that starts from the standard set.
// Hull names in the file are matched against records. readWith: the records the file's
// names were matched against when wanted was worked out from it (HullFunctionState::
// ReadWith; null: records). A Hull line whose names select other hulls under records than
// under readWith (a hull renamed in the editor) is rewritten with the numbers it selected,
// its comment kept, so that no line of the file names a hull that is not there.
HullFunctionWriting WriteHullFunctionText(const HullFunctionSource& source, const HullFunctionTable& wanted,
                                          const HullRecords& records, const HullRecords* readWith = nullptr);

// Whether source's file would give every hull the functions of wanted.
bool SameHullFunctions(const HullFunctionSource& source, const HullFunctionTable& wanted, const HullRecords& records);
