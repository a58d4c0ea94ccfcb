// Printing the findings of --check.
#include "commands/findings.h"

#include <algorithm>
#include <ostream>

#include "i18n/translate.h"
#include "platform/platform.h"

namespace commands {

// Counts and prints the findings in List. Print writes them in list order, one line each, then a
// line of totals for which Count walks the list once per severity; an empty list still gets its
// totals, all zero.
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
    const int errors = Count(Severity::Error), warnings = Count(Severity::Warning), notes = Count(Severity::Note);
    const auto utf8 = [](const std::string& cp437) { return platform::Cp437ToUtf8(cp437); };
    // TRANSLATORS: %2, %4 and %6 are the words "errore", "avviso" and "nota" in the form
    // their count asks for.
    out << i18n::Format(i18n::TextUtf8("%1 %2, %3 %4, %5 %6."),
                {std::to_string(errors), utf8(i18n::PluralText("errore", "errori", errors)), std::to_string(warnings),
                 utf8(i18n::PluralText("avviso", "avvisi", warnings)), std::to_string(notes),
                 utf8(i18n::PluralText("nota", "note", notes))})
        << '\n';
}

}  // namespace commands
