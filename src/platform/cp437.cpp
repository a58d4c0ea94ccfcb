// Code page 437, the character set of the DOS screen, keyboard and file names, and its
// conversion to and from the UTF-8 of the host.
//
// Byte 0x00 is NUL and 0x20..0x7E are ASCII. The other bytes below 0x20 and 0x7F are,
// on the DOS screen, the graphic characters (smileys, card suits, arrows, the house);
// Cp437ToUtf8 gives those graphics, so that a name or a line of text shows on the host
// as it showed on DOS. Utf8ToCp437 takes both forms back: the graphic and the control
// character (tab, carriage return, line feed ...) of the same byte, so that every byte
// survives the round trip CP437 -> UTF-8 -> CP437 and control characters of host text
// are kept as they are. A few look-alike characters are accepted too (Greek beta for
// the sharp s at 0xE1, the micro sign's Greek mu, the ohm sign ...).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_state.h"
#include "platform/platform.h"

namespace platform {

namespace {

// Unicode code point of every CP437 byte as Cp437ToUtf8 writes it.
constexpr std::array<char32_t, 256> CodePoints = [] {
    std::array<char32_t, 256> table{};
    constexpr char32_t low[32] = {
        0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00..07
        0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08..0F
        0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10..17
        0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18..1F
    };
    constexpr char32_t high[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80..87
        0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88..8F
        0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90..97
        0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98..9F
        0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0..A7
        0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8..AF
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0..B7
        0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8..BF
        0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0..C7
        0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8..CF
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0..D7
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8..DF
        0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0..E7
        0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8..EF
        0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0..F7
        0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8..FF
    };
    for (size_t i = 0; i < 32; ++i) table[i] = low[i];
    for (size_t i = 32; i < 127; ++i) table[i] = static_cast<char32_t>(i);
    table[0x7F] = 0x2302;
    for (size_t i = 0; i < 128; ++i) table[128 + i] = high[i];
    return table;
}();

struct ReverseEntry {
    char32_t CodePoint;
    uint8_t Byte;
};

// Code points Utf8ToCp437 accepts besides those of CodePoints.
constexpr ReverseEntry ExtraForms[] = {
    {0x03B2, 0xE1},  // Greek beta, drawn like the sharp s
    {0x03BC, 0xE6},  // Greek mu for the micro sign
    {0x2126, 0xEA},  // ohm sign
    {0x03D5, 0xED},  // phi symbol
    {0x2205, 0xED},  // empty set
    {0x2208, 0xEE},  // element of
    {0x2211, 0xE4},  // n-ary summation
    {0x220F, 0xE3},  // n-ary product
    {0x00A6, 0xB3},  // broken bar, for the vertical line
};

// Every accepted code point above ASCII with its byte, sorted by code point. (ASCII,
// control characters included, is taken over byte for byte.)
const std::vector<ReverseEntry>& ReverseTable() {
    static const std::vector<ReverseEntry> table = [] {
        std::vector<ReverseEntry> entries;
        for (size_t i = 0; i < 256; ++i) entries.push_back({CodePoints[i], static_cast<uint8_t>(i)});
        for (const ReverseEntry& extra : ExtraForms) entries.push_back(extra);
        std::sort(entries.begin(), entries.end(),
                  [](const ReverseEntry& a, const ReverseEntry& b) { return a.CodePoint < b.CodePoint; });
        return entries;
    }();
    return table;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t Invalid = 0xFFFFFFFF;

// Decodes the UTF-8 sequence at text[pos]; advances pos. A malformed sequence (bad
// lead byte, missing continuation, overlong form, surrogate, beyond U+10FFFF) gives
// Invalid and skips one byte only, so that the next character is still read.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto lead = static_cast<uint8_t>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return Invalid;
    }
    if (pos + static_cast<size_t>(length) > text.size()) {
        ++pos;
        return Invalid;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(text[pos + static_cast<size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return Invalid;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return Invalid;
    }
    pos += static_cast<size_t>(length);
    return c;
}

}  // namespace

std::string EscapedText(std::string_view utf8) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(utf8.size());
    const auto escape = [&](unsigned code) {
        switch (code) {
            case '\n': out += "\\n"; return;
            case '\t': out += "\\t"; return;
            case '\r': out += "\\r"; return;
            default:
                out += "\\x";
                out += digits[(code >> 4) & 15];
                out += digits[code & 15];
        }
    };
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            escape(static_cast<unsigned char>(utf8[i + 1]));  // U+0080..U+009F
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

std::string Cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char byte : cp437) AppendUtf8(out, CodePoints[static_cast<uint8_t>(byte)]);
    return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
    const std::vector<ReverseEntry>& table = ReverseTable();
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = DecodeUtf8(utf8, pos);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        auto found = std::lower_bound(table.begin(), table.end(), c,
                                      [](const ReverseEntry& e, char32_t v) { return e.CodePoint < v; });
        out += (found != table.end() && found->CodePoint == c) ? static_cast<char>(found->Byte) : '?';
    }
    return out;
}

// A host name for the screen: what code page 437 has stays, each character it lacks is
// written as its code point in braces ("{41C}"), a malformed byte as "{?}", so that two
// names that DOS would both show as "????" can be told apart in a question.
std::string ShowableHostPath(std::string_view utf8) {
    const std::vector<ReverseEntry>& table = ReverseTable();
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = DecodeUtf8(utf8, pos);
        if (c == Invalid) {
            out += "{?}";
            continue;
        }
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        auto found = std::lower_bound(table.begin(), table.end(), c,
                                      [](const ReverseEntry& e, char32_t v) { return e.CodePoint < v; });
        // Not as a control byte either: the screen graphics of 01h..1Fh stay in braces.
        if (c >= 0x80 && found != table.end() && found->CodePoint == c && found->Byte >= 0x20) {
            out += static_cast<char>(found->Byte);
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "{%X}", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

std::string FoldedName(std::string_view utf8Name) {
    std::string out;
    out.reserve(utf8Name.size());
    size_t pos = 0;
    while (pos < utf8Name.size()) {
        const size_t start = pos;
        char32_t c = DecodeUtf8(utf8Name, pos);
        if (c == Invalid) {
            // A byte that is not UTF-8 can only match itself.
            out += utf8Name.substr(start, pos - start);
            continue;
        }
        if (c >= 'A' && c <= 'Z') {
            c += 0x20;
        } else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
            c += 0x20;  // Latin-1 capitals: A with grave .. thorn, without the times sign
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace platform
