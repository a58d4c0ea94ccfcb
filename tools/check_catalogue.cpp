// check_catalogue: stops the build when a translation cannot be shown.
//
//   check_catalogue CATALOGUE.po COMPILED.mo
//
// The screen shows code page 437 only: a translated text with a character outside it would
// come out as "?". Every translation of the compiled catalogue is converted to code page
// 437 and back; a text that does not come back the same is named with the character that
// broke it, and the build stops. A byte that the built-in font does not draw (a
// box-drawing sign, a Greek letter) in the translation of a screen text is warned about.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "i18n/translate.h"
#include "platform/platform.h"
#include "window_library/font.h"

namespace {

// The first character of utf8 that has no code page 437 form, quoted, or "".
std::string FirstUnshownCharacter(const std::string& utf8) {
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        const std::string character = utf8.substr(at, length);
        // ASCII, the line breaks of terminal texts among it, passes through unchanged.
        if (lead >= 0x80 && platform::Cp437ToUtf8(platform::Utf8ToCp437(character)) != character) {
            return "\"" + character + "\"";
        }
        at += length;
    }
    return {};
}

// Whether the font draws nothing for the byte, which is not a mark of the text either
// (blank, hot key, line break, bold line, thin space).
bool Undrawn(uint8_t b) { return !HasGlyph(b) && b != ' ' && b != '&' && b != '|' && b != '^' && b != 0xF5; }

// The bytes of the screen form of text that the font draws nothing for and that the
// Italian text does not hold. A text for a terminal (its Italian holds such a byte
// already, as the braces of "{1}" or the guillemets) has none.
std::string UndrawnBytes(const std::string& text, const std::string& italian) {
    const std::string screen = platform::Utf8ToCp437(text);
    const std::string own = platform::Utf8ToCp437(italian);
    for (const char byte : own)
        if (Undrawn(static_cast<uint8_t>(byte))) return {};
    std::string undrawn;
    for (const char byte : screen) {
        const auto b = static_cast<uint8_t>(byte);
        if (!Undrawn(b) || own.find(byte) != std::string::npos) continue;
        if (undrawn.find(byte) == std::string::npos) undrawn += byte;
    }
    return platform::Cp437ToUtf8(undrawn);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: check_catalogue CATALOGUE.po COMPILED.mo\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<i18n::Catalogue> catalogue = i18n::ReadCatalogue(bytes);
    if (!catalogue) {
        std::fprintf(stderr, "%s: not a compiled gettext catalogue\n", argv[2]);
        return 1;
    }
    int failures = 0;
    for (const auto& [id, forms] : *catalogue) {
        const std::string shownId = id.substr(id.find('\x04') == std::string::npos ? 0 : id.find('\x04') + 1);
        // A message with a plural holds its forms separated by NUL bytes.
        for (size_t start = 0; start <= forms.size();) {
            const size_t end = std::min(forms.find('\0', start), forms.size());
            const std::string text = forms.substr(start, end - start);
            start = end + 1;
            const std::string undrawn = UndrawnBytes(text, shownId);
            if (!undrawn.empty())
                std::fprintf(stderr,
                             "%s: warning: the translation of \"%s\" holds \"%s\", which the screen font does not draw\n",
                             argv[1], shownId.c_str(), undrawn.c_str());
            const std::string unshown = FirstUnshownCharacter(text);
            if (unshown.empty()) continue;
            std::fprintf(stderr, "%s: the translation of \"%s\" holds %s, which code page 437 cannot show\n", argv[1],
                         shownId.c_str(), unshown.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
