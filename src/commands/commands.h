// The commands of kyrel98 that need no window. Each takes the values given to its option,
// prints to out and err (UTF-8, LF line ends) and returns the exit status:
// 0 done (for --diff: the lists are equal), 1 the list or the text is not right (for
// --diff: the lists differ), 2 wrong usage or a file that cannot be read or written.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace commands {

using Arguments = std::vector<std::string>;

int CheckCommand(const Arguments& arguments, std::ostream& out, std::ostream& err);     // FOLDER
int DumpCommand(const Arguments& arguments, std::ostream& out, std::ostream& err);      // FOLDER [FILE]
int BuildCommand(const Arguments& arguments, std::ostream& out, std::ostream& err);     // FILE FOLDER
int DiffCommand(const Arguments& arguments, std::ostream& out, std::ostream& err);      // A B
int CsvCommand(const Arguments& arguments, std::ostream& out, std::ostream& err);       // FOLDER DIR
int JsonCommand(const Arguments& arguments, std::ostream& out, std::ostream& err);      // FOLDER [FILE]
int ExportCommand(const Arguments& arguments, std::ostream& out, std::ostream& err);    // FOLDER [FILE]
int PicturesCommand(const Arguments& arguments, std::ostream& out, std::ostream& err);  // FOLDER DIR
int HtmlCommand(const Arguments& arguments, std::ostream& out, std::ostream& err);      // FOLDER [FILE]

}  // namespace commands
