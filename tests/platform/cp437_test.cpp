// Code page 437 <-> UTF-8.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/platform.h"

namespace {

TEST(Cp437, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(platform::Utf8ToCp437(platform::Cp437ToUtf8(all)), all);
}

TEST(Cp437, EveryByteHasItsOwnCharacter) {
    std::set<std::string> seen;
    for (int b = 0; b < 256; ++b) {
        const std::string utf8 = platform::Cp437ToUtf8(std::string(1, static_cast<char>(b)));
        EXPECT_TRUE(seen.insert(utf8).second) << "byte " << b;
        // ... and that character converts back to the same UTF-8 (a bijection on the table).
        EXPECT_EQ(platform::Cp437ToUtf8(platform::Utf8ToCp437(utf8)), utf8) << "byte " << b;
    }
}

TEST(Cp437, KnownCharacters) {
    struct Case {
        const char* Cp437;
        const char* Utf8;
    };
    const Case cases[] = {
        {"Capacit\x85", "Capacit\u00E0"},         // à
        {"\x8A\x95\x97\x8D\x82", "\u00E8\u00F2\u00F9\u00EC\u00E9"},  // è ò ù ì é
        {"50\xF8" "C", "50\u00B0C"},              // degree sign
        {"\x80\x87", "\u00C7\u00E7"},             // Ç ç
        {"\xE1", "\u00DF"},                       // sharp s
        {"\xE6", "\u00B5"},                       // micro sign
        {"\x9E", "\u20A7"},                       // peseta
        {"\xB3\xC4\xDA\xD9", "\u2502\u2500\u250C\u2518"},  // box drawing
        {"\xDB\xFE", "\u2588\u25A0"},
        {"\xFF", "\u00A0"},                       // no-break space
        {"\x01\x0D\x15\x1F\x7F", "\u263A\u266A\u00A7\u25BC\u2302"},  // the graphics below 0x20
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::Cp437ToUtf8(c.Cp437), c.Utf8) << c.Utf8;
        EXPECT_EQ(platform::Utf8ToCp437(c.Utf8), c.Cp437) << c.Utf8;
    }
}

TEST(Cp437, ControlCharactersOfHostTextAreKept) {
    EXPECT_EQ(platform::Utf8ToCp437("a\tb\r\nc\x1B\x7F"), "a\tb\r\nc\x1B\x7F");
}

TEST(Cp437, LookAlikesAreAccepted) {
    EXPECT_EQ(platform::Utf8ToCp437("\u03B2\u03BC\u2126"), "\xE1\xE6\xEA");  // beta, mu, ohm
}

TEST(Cp437, CharactersWithoutAFormBecomeQuestionMarks) {
    EXPECT_EQ(platform::Utf8ToCp437("\u20AC 5 \u00C0 \U0001F680"), "? 5 ? ?");  // euro, A grave, rocket
}

TEST(Cp437, MalformedUtf8NeverHidesASeparator) {
    struct Case {
        std::string Utf8;
        std::string Cp437;
    };
    const Case cases[] = {
        {"a\xC3" "b", "a?b"},            // lead byte without its continuation
        {"\xC0\xAF..\xC0\xAF", "??..??"},  // overlong "/"
        {"\xC1\x9C\xE0\x81\x9C", "?????"},  // overlong "\", two forms
        {"\xED\xA0\x80", "???"},         // a surrogate
        {"\xF4\x90\x80\x80", "????"},    // beyond U+10FFFF
        {"\xFF\x80", "??"},
        {"\xE2\x94", "??"},              // cut off at the end
    };
    for (const Case& c : cases) EXPECT_EQ(platform::Utf8ToCp437(c.Utf8), c.Cp437) << testing::PrintToString(c.Utf8);
}

// Host names for a question: what code page 437 has stays, the rest shows its code point,
// so that two names DOS shows alike read differently.
TEST(Cp437, ShowableHostPathsTellLookAlikesApart) {
    EXPECT_EQ(platform::ShowableHostPath("/home/caf\xC3\xA9/a\\b"), "/home/caf\x82/a\\b");
    EXPECT_EQ(platform::ShowableHostPath("\xD0\x9C\xD0\xBE"), "{41C}{43E}");
    EXPECT_EQ(platform::ShowableHostPath("x\xE2\x98\xBA\tz"), "x{263A}{9}z") << "never a control byte";
    EXPECT_EQ(platform::ShowableHostPath("\xFF"), "{?}");
}

}  // namespace
