// Printing the findings of --check.
#include "commands/findings.h"

#include <algorithm>
#include <ostream>

#include "i18n/translate.h"
#include "platform/platform.h"

namespace commands {

int Findings::Count(Severity level) const {
    return static_cast<int>(std::count_if(List.begin(), List.end(), [&](const Finding& f) { return f.Level == level; }));
}

void Findings::Print(std::ostream& out) const {
    for (const Finding& finding : List) {
        const std::string pattern = finding.Level == Severity::Error     ? i18n::TextUtf8("errore: %1: %2: %3")
                                    : finding.Level == Severity::Warning ? i18n::TextUtf8("avviso: %1: %2: %3")
                                                                         : i18n::TextUtf8("nota: %1: %2: %3");
        // A name from the files (a hull's, a section of hullfunc.txt) never reaches the
        // terminal with its control characters.
        out << platform::EscapedText(i18n::Format(pattern, {finding.File, finding.Field, finding.Message})) << '\n';
    }
    out << i18n::Format(i18n::TextUtf8("%1 errori, %2 avvisi, %3 note."),
                {std::to_string(Count(Severity::Error)), std::to_string(Count(Severity::Warning)),
                 std::to_string(Count(Severity::Note))})
        << '\n';
}

}  // namespace commands
