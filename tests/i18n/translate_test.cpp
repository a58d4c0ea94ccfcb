// The text domain: compiled catalogues read byte by byte, the choice of the language from
// the environment as gettext makes it, and the texts handed to the screen.
#include "i18n/translate.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace {

// A .mo file of the given (id, translation) pairs, little- or big-endian.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& messages, bool bigEndian = false) {
    std::string bytes;
    // Appends one 32-bit value by shifting, so the result does not depend on the host's own byte
    // order. 28 becomes 1C 00 00 00 in little-endian form and 00 00 00 1C in big-endian form.
    const auto word = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    const auto count = static_cast<uint32_t>(messages.size());
    // Offsets count from the start of the file: seven header words take 28 bytes, then each table
    // takes 8 bytes a message. The five Messages put the translations table at 68 and the strings
    // at 108.
    const uint32_t originals = 28, translations = originals + 8 * count;
    uint32_t strings = translations + 8 * count;
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    // The last two header words give a hash table of no entries, so the strings follow the two
    // tables directly.
    word(0);
    word(0);
    std::string pool;
    std::vector<std::pair<uint32_t, uint32_t>> ids, texts;
    for (const auto& [id, text] : messages) {
        // The offset must be taken before the pool grows. The length leaves out the closing NUL,
        // which the pool does hold.
        ids.emplace_back(static_cast<uint32_t>(id.size()), strings + static_cast<uint32_t>(pool.size()));
        pool += id + '\0';
    }
    // The same pool goes on, so the translations lie behind the ids. With Messages the ids fill 50
    // bytes and the first translation starts at 158.
    for (const auto& [id, text] : messages) {
        texts.emplace_back(static_cast<uint32_t>(text.size()), strings + static_cast<uint32_t>(pool.size()));
        pool += text + '\0';
    }
    for (const auto& [length, offset] : ids) {
        word(length);
        word(offset);
    }
    for (const auto& [length, offset] : texts) {
        word(length);
        word(offset);
    }
    return bytes + pool;
}

// Strings with a NUL inside need their length spelled out, as a plain literal would end at the
// first plural form: " tube", NUL and " tubes" make 12. The \x04 parts a context from its id.
const std::vector<std::pair<std::string, std::string>> Messages = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Errore", "Error"},
    {"lancia-siluri\x04 banchi", std::string(" tube\0 tubes", 12)},
    {std::string(" rampe\0 rampe", 13), std::string(" bay\0 bays", 10)},
    {"Vuoto", ""},
};

TEST(ReadCatalogue, TakesMessagesContextsAndPluralsInBothByteOrders) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::optional<i18n::Catalogue> catalogue = i18n::ReadCatalogue(MoFile(Messages, bigEndian));
        ASSERT_TRUE(catalogue.has_value());
        EXPECT_EQ(catalogue->size(), 3u) << "the header and the empty translation are left out";
        EXPECT_EQ(catalogue->at("Errore"), "Error");
        EXPECT_EQ(catalogue->at("lancia-siluri\x04 banchi"), std::string(" tube\0 tubes", 12));
        EXPECT_EQ(catalogue->at(" rampe"), std::string(" bay\0 bays", 10)) << "found by the singular id";
    }
}

TEST(ReadCatalogue, RefusesWhatIsNotACatalogue) {
    const std::string good = MoFile(Messages);
    // Overwrites one word in a copy, low byte first as in the default MoFile, so that each case
    // has a single fault.
    const auto patched = [&](size_t at, uint32_t value) {
        std::string bytes = good;
        for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    // Offsets 0, 4, 8 and 12 are header words; 28 and 32 are the length and offset of the first
    // id. The large values also catch sums kept in 32 bits: a table of 40 bytes at 0xFFFFFFF0
    // would seem to end at 24, and a length of 0xFFFFFFFF from 108 at 107.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"shorter than the header", good.substr(0, 27)},
        {"another magic number", patched(0, 0x12345678)},
        {"a major revision after 1", patched(4, 0x00020000)},
        {"more messages than the file holds", patched(8, 0x10000000)},
        {"tables beyond the end", patched(12, 0xFFFFFFF0)},
        {"a string beyond the end", patched(28 + 4, 0xFFFFFFFF)},
        {"a length that runs over the end", patched(28, 0xFFFFFFFF)},
        {"cut in the strings", good.substr(0, good.size() - 3)},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(i18n::ReadCatalogue(bytes).has_value()) << name;
}

// Sets the locale variables for one case and puts the old values back at the end.
class Environment {
public:
    // Clears the four variables before setting the case's own, so the tester's locale cannot
    // decide a result. Values should name just these variables, since no others are put back.
    explicit Environment(const std::vector<std::pair<const char*, const char*>>& values) {
        for (const char* name : Names) {
            const char* old = std::getenv(name);
            // The text is copied before unsetenv, which may invalidate the pointer. An empty
            // optional means unset, which is kept apart from set but empty.
            Saved.emplace_back(name, old == nullptr ? std::optional<std::string>() : std::string(old));
            ::unsetenv(name);
        }
        for (const auto& [name, value] : values) ::setenv(name, value, 1);
        // Comes after the variables are in place, so that a language chosen earlier does not
        // outlast them.
        i18n::ResetInterfaceLanguage();
    }
    ~Environment() {
        for (const auto& [name, value] : Saved) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
        i18n::ResetInterfaceLanguage();
    }
    // A copy would restore the variables a second time, perhaps in the middle of another case.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    static constexpr std::array<const char*, 4> Names = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> Saved;
};

TEST(InterfaceLanguage, ComesFromTheEnvironmentAsGettextReadsIt) {
    struct Case {
        const char* Name;
        std::vector<std::pair<const char*, const char*>> Values;
        const char* Language;
    };
    // LC_ALL, LC_MESSAGES and LANG are tried in that order for the locale, and LANGUAGE counts
    // unless that locale is C. In "fr:en_GB:it", fr has no catalogue and en_GB falls back to en,
    // so the search ends before it.
    const std::vector<Case> cases = {
        {"nothing set", {}, "it"},
        {"an English LANG", {{"LANG", "en_US.UTF-8"}}, "en"},
        {"a British one", {{"LANG", "en_GB"}}, "en"},
        {"the C locale", {{"LANG", "C"}}, "it"},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, "it"},
        {"POSIX", {{"LANG", "POSIX"}}, "it"},
        {"Italian", {{"LANG", "it_IT.UTF-8"}}, "it"},
        {"a German LANG", {{"LANG", "de_DE.UTF-8"}}, "de"},
        {"an Austrian one", {{"LANG", "de_AT@euro"}}, "de"},
        {"a language without a catalogue", {{"LANG", "fr_FR.UTF-8"}}, "it"},
        {"LC_ALL before LANG", {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, "it"},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "it_IT"}}, "en"},
        {"LANGUAGE over an Italian locale", {{"LANGUAGE", "en"}, {"LANG", "it_IT.UTF-8"}}, "en"},
        {"LANGUAGE ignored in the C locale", {{"LANGUAGE", "en"}, {"LANG", "C"}}, "it"},
        {"the first of LANGUAGE with a catalogue", {{"LANGUAGE", "fr:en_GB:it"}, {"LANG", "fr_FR"}}, "en"},
        {"German first in LANGUAGE", {{"LANGUAGE", "de"}, {"LANG", "en_US.UTF-8"}}, "de"},
        {"German after one without a catalogue", {{"LANGUAGE", "fr:de:en"}, {"LANG", "it_IT.UTF-8"}}, "de"},
        {"Italian first in LANGUAGE", {{"LANGUAGE", "it:en"}, {"LANG", "en_US"}}, "it"},
    };
    for (const Case& c : cases) {
        // Needs a name: an unnamed temporary would restore the old variables before the check. It
        // ends with each turn of the loop.
        const Environment environment(c.Values);
        EXPECT_EQ(i18n::InterfaceLanguage(), c.Language) << c.Name;
    }
}

TEST(InterfaceLanguage, SetByCodeWithItalianForAnUnknownOne) {
    // LANG asks for English, so every "it" below must come from the code passed in, even the one
    // for an empty code.
    const Environment environment(std::vector<std::pair<const char*, const char*>>{{"LANG", "en_US.UTF-8"}});
    EXPECT_EQ(i18n::SetInterfaceLanguage("it"), "it") << "the choice wins over the environment";
    EXPECT_EQ(i18n::InterfaceLanguage(), "it");
    EXPECT_EQ(i18n::SetInterfaceLanguage("en_GB.UTF-8"), "en");
    EXPECT_EQ(i18n::SetInterfaceLanguage("EN"), "en");
    EXPECT_EQ(i18n::SetInterfaceLanguage("xx"), "it");
    EXPECT_EQ(i18n::SetInterfaceLanguage("../en"), "it") << "not a path";
    EXPECT_EQ(i18n::SetInterfaceLanguage(""), "it");
}

TEST(Texts, ItalianWithoutACatalogueAndTheCatalogueOtherwise) {
    const Environment environment(std::vector<std::pair<const char*, const char*>>{{"LANG", "C"}});
    i18n::SetInterfaceLanguage("it");
    EXPECT_EQ(_("Abilità extra"), "Abilit\x85 extra") << "code page 437 for the screen";
    EXPECT_EQ(i18n::TextUtf8("Abilità extra"), "Abilità extra");
    EXPECT_EQ(C_("lancia-siluri", " banchi"), " banchi");
    // Without a catalogue the count picks between the two Italian texts given, which are alike
    // here.
    EXPECT_EQ(i18n::PluralText(NC_("lancia-siluri", " banchi"), " banchi", 1), " banchi");
    EXPECT_EQ(_("Un testo che nessun catalogo ha"), "Un testo che nessun catalogo ha");

    // Stops the test if the catalogue cannot be found, as the checks after it would all fail for
    // that one reason.
    ASSERT_EQ(i18n::SetInterfaceLanguage("en"), "en") << "the build puts the English catalogue beside the tests";
    EXPECT_EQ(_("Abilità extra"), "Extra abilities");
    EXPECT_EQ(_("Abilità extra"), "Extra abilities") << "the second time from the cache";
    EXPECT_EQ(i18n::PluralText(NC_("lancia-siluri", " banchi"), " banchi", 1), " tube");
    // English takes the plural for 0 as well as for 7. The next check has the same Italian word in
    // another context, which must give beams and not tubes.
    EXPECT_EQ(i18n::PluralText(NC_("lancia-siluri", " banchi"), " banchi", 0), " tubes");
    EXPECT_EQ(i18n::PluralText(NC_("armi a raggi", " banchi"), " banchi", 7), " beams");
    EXPECT_EQ(_("Un testo che nessun catalogo ha"), "Un testo che nessun catalogo ha");

    ASSERT_EQ(i18n::SetInterfaceLanguage("de_DE.UTF-8"), "de");
    EXPECT_EQ(_("Abilità extra"), "Zusatzf\x84higkeiten") << "German in code page 437";
    EXPECT_EQ(i18n::TextUtf8("Abilità extra"), "Zusatzfähigkeiten");
    EXPECT_EQ(i18n::PluralText(" rampe", " rampe", 1), " Hangar");
    EXPECT_EQ(i18n::PluralText(" rampe", " rampe", 2), " Hangars");

    // The German text for this id was looked up just above, so a stale cache would show here.
    i18n::SetInterfaceLanguage("it");
    EXPECT_EQ(_("Abilità extra"), "Abilit\x85 extra") << "a change of language empties the cache";
}

TEST(Format, PutsTheValuesWhereTheTextMarksThem) {
    // Marks count from 1 into the list of values, and may come in any order or more than once.
    EXPECT_EQ(i18n::Format("Lista navi %1", {"The Feds"}), "Lista navi The Feds");
    EXPECT_EQ(i18n::Format("%2 of %1", {"a", "b"}), "b of a");
    EXPECT_EQ(i18n::Format("%1|%1", {"x"}), "x|x");
    EXPECT_EQ(i18n::Format("100% %3 %", {"a"}), "100% %3 %") << "marks without a value stay";
    EXPECT_EQ(i18n::Format("%1", {"%2"}), "%2") << "a value is not read again";
}

}  // namespace
