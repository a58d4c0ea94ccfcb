// Folders and files as the user named them.
//
// What the user types is a DOS text, and on the host one DOS text can fit several
// folders or files: names that differ only in case, names with characters that code
// page 437 cannot show (they show as "?"), a "\" that is part of a host name. Where the
// choice matters the program says so and asks, instead of guessing; the answer is bound
// to the text (platform::BindFolder), so everything done under that text afterwards
// reaches the folder chosen. A text the program has bound already (the command line's
// folder, one chosen before) names that folder without a question.
#pragma once

#include <span>
#include <string>

// Binds dosFolder to the host folder it names; asks which when several fit. False when
// the user closed the question without a choice. A text that fits no folder stays
// unbound and true is returned: what follows finds nothing there, and says so.
bool ChooseFolder(const std::string& dosFolder);

// For each name in folder (a DOS folder text ending with "\"): when there is no entry of
// exactly that name but several that differ only in case or look alike, asks which one
// is meant. False when the user closed a question without a choice.
bool ChooseFiles(const std::string& dosFolder, std::span<const std::string> names);
// The same for one DOS file path.
bool ChooseFile(const std::string& dosPath);
