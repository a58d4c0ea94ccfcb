// The command-line messages in the language of --lang: the usage, a command's summary and
// its refusal on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_support.h"
#include "i18n/translate.h"

namespace {

using namespace support;

TEST(CommandLineLanguage, MessagesInTheLanguageOfLang) {
    struct Case {
        std::vector<std::string> Arguments;
        // An empty text is found at position 0 of any output, so it leaves that stream unchecked
        // rather than demanding that it be empty.
        std::string Out, Err;  // a text each must hold ("" holds in any)
    };
    // Every case opens with --lang, a language and a command, because the failure label is built
    // from arguments 1 and 2, as in "de --help".
    const std::vector<Case> cases = {
        {{"--lang", "en", "--help"}, "Usage: kyrel98 [options] [folder]", ""},
        {{"--lang", "it", "--help"}, "Uso: kyrel98 [opzioni] [cartella]", ""},
        {{"--lang", "en", "--check", SampleFolder()}, "0 errors, 0 warnings, ", ""},
        {{"--lang", "it", "--check", SampleFolder()}, "0 errori,", ""},
        {{"--lang", "en", "--check", "/no/such/folder"}, "", "The folder /no/such/folder does not exist."},
        {{"--lang", "en", "--check", SampleFolder(), "--dump", SampleFolder()}, "", "One command at a time"},
        {{"--lang", "de", "--help"}, "Aufruf: kyrel98 [Optionen] [Ordner]", ""},
        {{"--lang", "de", "--help"}, "  --lang it|en|de ", ""},
        {{"--lang", "de", "--check", SampleFolder()}, "0 Fehler, 0 Warnungen, 0 Hinweise.", ""},
        {{"--lang", "de", "--check", "/no/such/folder"}, "", "Den Ordner /no/such/folder gibt es nicht."},
    };
    for (const Case& c : cases) {
        const RunResult run = RunKyrel(c.Arguments);
        const std::string name = c.Arguments[1] + " " + c.Arguments[2];
        // EXPECT lets the remaining cases run after a mismatch. The printed output tells apart the
        // two cases that share the label "de --help".
        EXPECT_NE(run.Out.find(c.Out), std::string::npos) << name << ":\n" << run.Out;
        EXPECT_NE(run.Err.find(c.Err), std::string::npos) << name << ":\n" << run.Err;
    }
    // The last case asks for German; setting Italian here means later tests in this process do not
    // depend on the order of the cases.
    i18n::SetInterfaceLanguage("it");
}

}  // namespace
