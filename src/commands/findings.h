// The findings of --check: one line each, what a host must fix (errors) or should look at
// (warnings, notes), with the file and the field they are about.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "commands/list_image.h"

namespace commands {

enum class Severity { Error, Warning, Note };

struct Finding {
    Severity Level;
    std::string File;     // the file (or files) the finding is about
    std::string Field;    // the dump's key of the field
    std::string Message;  // one sentence or two, UTF-8, in the interface language
};

class Findings {
public:
    void Add(Severity level, std::string file, std::string field, std::string message) {
        List.push_back({level, std::move(file), std::move(field), std::move(message)});
    }
    int Count(Severity level) const;
    // "error: FILE: field: message" lines, then a summary line.
    void Print(std::ostream& out) const;
    const std::vector<Finding>& All() const { return List; }

private:
    std::vector<Finding> List;
};

// What a source of findings looks at: the folder as given and its list.
struct CheckInput {
    std::string HostFolder;
    ListImage Image;
};

using FindingSource = void (*)(const CheckInput& input, Findings& findings);

}  // namespace commands
