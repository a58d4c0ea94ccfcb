// The HTML writer: everything it is given comes out escaped, and the markup it writes
// is always balanced.
#include "web_page/html_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using web_page::Base64;
using web_page::EscapeHtml;
using web_page::HtmlWriter;

struct EscapeCase {
    const char* Name;
    // These are std::string and not C strings because one input holds a NUL in the middle and
    // needs its explicit length of 5.
    std::string In, Out;
};

// Two rules show in the expected texts. A well-formed character that is not allowed becomes one
// U+FFFD, whatever its length: C2 85 gives one. Bytes that form no valid UTF-8 give one for each
// byte: the surrogate ED A0 80 gives three.
TEST(EscapeHtml, MarkupCharactersControlsAndBrokenUtf8) {
    const EscapeCase cases[] = {
        {"plain text", "LIGHT CARGO HAULER", "LIGHT CARGO HAULER"},
        {"the five markup characters", "<a href=\"x\">&'", "&lt;a href=&quot;x&quot;&gt;&amp;&#39;"},
        {"a character reference stays text", "&amp;", "&amp;amp;"},
        {"accented letters and symbols kept", "Capacità 50°C ✓", "Capacità 50°C ✓"},
        {"tab, line feed, carriage return kept", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"NUL and other C0 controls", std::string("a\0b\x01\x1F", 5), "a\uFFFDb\uFFFD\uFFFD"},
        {"DEL and C1 controls", "\x7F\xC2\x85", "\uFFFD\uFFFD"},
        {"a lone continuation byte", "a\x80z", "a\uFFFDz"},
        {"a sequence cut short", "ok\xE2\x9C", "ok\uFFFD\uFFFD"},
        {"an overlong form of <", "\xC0\xBC", "\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a noncharacter", "\xEF\xBF\xBE", "\uFFFD"},
        {"a four-byte character kept", "\xF0\x9F\x9A\x80", "\xF0\x9F\x9A\x80"},
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(EscapeHtml(c.In), c.Out) << c.Name;
}

TEST(Base64, TheVectorsOfRfc4648) {
    // The lengths 0 to 6 cover each remainder of a division by three, and so no padding, one and
    // two equals signs.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [in, out] : cases) {
        const std::vector<unsigned char> bytes(in.begin(), in.end());
        EXPECT_EQ(Base64(bytes), out) << in;
    }
    // The vectors above never reach the end of the alphabet. These 24 bits split into 63, 63, 56
    // and 0, which are "/", "/", "4" and "A"; the zero byte must count as data too.
    EXPECT_EQ(Base64({0xFF, 0xFE, 0x00}), "//4A");
}

TEST(HtmlWriter, EscapesTextAndAttributeValues) {
    HtmlWriter out;
    // The title tries to end its attribute and tag; only an escaped quote keeps it inside.
    out.Open("p", {{"title", "\"><script>x</script>"}, {"data-value", "a&b"}});
    out.Text("</p><b>bold?</b>");
    out.Empty("img", {{"src", "data:,"}, {"alt", "it's"}});
    out.Close("p");
    // Attributes come out in the order given, and Finish adds the line break at the end.
    EXPECT_EQ(out.Finish(),
              "<!DOCTYPE html>\n"
              "<p title=\"&quot;&gt;&lt;script&gt;x&lt;/script&gt;\" data-value=\"a&amp;b\">"
              "&lt;/p&gt;&lt;b&gt;bold?&lt;/b&gt;<img src=\"data:,\" alt=\"it&#39;s\"></p>\n");
}

// Empty decides by the element's name: input is a void element of HTML and gets no end tag, while
// circle is not and has to be closed.
TEST(HtmlWriter, SvgElementsWithoutContentGetTheirEndTag) {
    HtmlWriter out;
    out.Open("svg");
    out.Empty("circle", {{"r", "5"}});
    out.Empty("input");
    out.Close("svg");
    EXPECT_EQ(out.Finish(), "<!DOCTYPE html>\n<svg><circle r=\"5\"></circle><input></svg>\n");
}

TEST(HtmlWriter, RefusesUnbalancedMarkupAndBadNames) {
    // Raw text is written without escapes, so an end tag inside it can only be refused. The last
    // case throws in Finish, the first moment at which a missing Close can be known.
    const std::pair<const char*, std::function<void(HtmlWriter&)>> faults[] = {
        {"closing another element", [](HtmlWriter& w) { w.Open("div"); w.Close("p"); }},
        {"closing with nothing open", [](HtmlWriter& w) { w.Close("p"); }},
        {"a void element opened", [](HtmlWriter& w) { w.Open("img"); }},
        {"a tag name with markup", [](HtmlWriter& w) { w.Open("p onclick=x"); }},
        {"an attribute name with markup", [](HtmlWriter& w) { w.Open("p", {{"a\"b", "1"}}); }},
        {"raw text that would end its element", [](HtmlWriter& w) { w.RawTextElement("script", "a</script>b"); }},
        {"an element left open", [](HtmlWriter& w) { w.Open("main"); (void)w.Finish(); }},
    };
    for (const auto& [name, fault] : faults) {
        // Each fault gets a new writer, so that an element left open by one case cannot cause the
        // exception of the next.
        HtmlWriter out;
        EXPECT_THROW(fault(out), std::logic_error) << name;
    }
}

}  // namespace
