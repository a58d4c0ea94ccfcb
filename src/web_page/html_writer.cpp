/*
 * Builds a page by appending markup to one string, with a stack of open tag names beside it. Text
 * and attribute values are decoded as UTF-8 one sequence at a time and escaped on the way in,
 * while raw style and script content is copied as it stands. Opening an element pushes its name
 * and closing must name the top of the stack, so nesting mistakes surface as std::logic_error at
 * the call that makes them; the finished page can be taken only when the stack is empty.
 */
#include "web_page/html_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace web_page {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the UTF-8 sequence at text[at] and its code point, or 0 when the bytes
// there are not one (overlong, a surrogate, beyond U+10FFFF, cut short).
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& codePoint) {
    // Plain char may be signed, and then bytes from 0x80 up would be negative and miss every range
    // test below.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms; a stray
    // continuation byte (0x80..0xBF) also falls through to the 0 at the end.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        // The smallest code point that needs this length. E0 80 80 decodes to 0, below the
        // three-byte minimum 0x800, and is refused as overlong.
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads text[at + i] unchecked.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // A lead of F4 can still reach 0x13FFFF, so the upper limit needs its own test.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

bool ForbiddenInHtml(char32_t c) {
    if (c < 0x20) return c != '\t' && c != '\n' && c != '\r';
    // Besides DEL and the C1 controls these are Unicode's noncharacters; the mask catches the last
    // two code points of each plane, such as 0x1FFFE and 0x1FFFF.
    return (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// No character that could end a name, a tag or an attribute passes, which is why StartTag writes
// names unescaped.
bool IsName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':';
    });
}

bool IsVoidElement(std::string_view tag) {
    constexpr std::array<std::string_view, 8> Void = {"br", "hr", "img", "input", "link", "meta", "source", "wbr"};
    return std::find(Void.begin(), Void.end(), tag) != Void.end();
}

// End tags after which a line break keeps the markup readable without changing the page.
bool EndsLine(std::string_view tag) {
    constexpr std::array<std::string_view, 25> Block = {
        "html", "head", "body", "header", "footer", "nav", "main", "section", "article", "div", "p", "ul", "ol", "li",
        "dl", "table", "thead", "tbody", "tfoot", "tr", "figure", "svg", "g", "h2", "h4"};
    return std::find(Block.begin(), Block.end(), tag) != Block.end() || tag == "h1" || tag == "h3" ||
           tag == "title" || tag == "style" || tag == "script";
}

}  // namespace

std::string EscapeHtml(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = Utf8Sequence(utf8, at, c);
        if (length == 0) {
            out += Replacement;
            // Skipping a single byte lets decoding resume at the next valid character: E2 followed
            // by "A" becomes U+FFFD and then "A".
            ++at;
            continue;
        }
        if (ForbiddenInHtml(c)) {
            out += Replacement;
        } else {
            switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                case '\'': out += "&#39;"; break;
                default: out.append(utf8.substr(at, length));
            }
        }
        at += length;
    }
    return out;
}

std::string Base64(const std::vector<unsigned char>& bytes) {
    constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes count as zero bits and their digits become '='. The single byte 0x4D gives
        // the group 0x4D0000 and the text "TQ==".
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                               (left > 2 ? uint32_t{bytes[i + 2]} : 0);
        out += Digits[(group >> 18) & 63];
        out += Digits[(group >> 12) & 63];
        out += left > 1 ? Digits[(group >> 6) & 63] : '=';
        out += left > 2 ? Digits[group & 63] : '=';
    }
    return out;
}

void HtmlWriter::StartTag(std::string_view tag, const Attributes& attributes) {
    if (!IsName(tag)) throw std::logic_error("not a tag name: " + std::string(tag));
    Out += '<';
    Out += tag;
    for (const Attribute& attribute : attributes) {
        if (!IsName(attribute.Name)) throw std::logic_error("not an attribute name: " + std::string(attribute.Name));
        Out += ' ';
        Out += attribute.Name;
        Out += "=\"";
        Out += EscapeHtml(attribute.Value);
        Out += '"';
    }
    Out += '>';
}

// Void elements are refused before anything is written, since the Close that would have to follow
// would emit an end tag HTML does not allow.
void HtmlWriter::Open(std::string_view tag, const Attributes& attributes) {
    if (IsVoidElement(tag)) throw std::logic_error("a void element has no content: " + std::string(tag));
    StartTag(tag, attributes);
    OpenTags.emplace_back(tag);
}

void HtmlWriter::Close(std::string_view tag) {
    if (OpenTags.empty() || OpenTags.back() != tag)
        throw std::logic_error("closing " + std::string(tag) + " while " +
                               (OpenTags.empty() ? std::string("nothing") : OpenTags.back()) + " is open");
    OpenTags.pop_back();
    Out += "</";
    Out += tag;
    Out += '>';
    if (EndsLine(tag)) Out += '\n';
}

// Leaves the stack untouched, so no Close may follow.
void HtmlWriter::Empty(std::string_view tag, const Attributes& attributes) {
    StartTag(tag, attributes);
    if (!IsVoidElement(tag)) {
        Out += "</";
        Out += tag;
        Out += '>';
    }
}

void HtmlWriter::Text(std::string_view utf8) { Out += EscapeHtml(utf8); }

void HtmlWriter::Element(std::string_view tag, const Attributes& attributes, std::string_view utf8) {
    Open(tag, attributes);
    Text(utf8);
    Close(tag);
}

void HtmlWriter::RawTextElement(std::string_view tag, std::string_view content, const Attributes& attributes) {
    // Checked before Open, so a refusal leaves the output and the stack as they were. The content
    // is not escaped because browsers do not decode character references inside style and script.
    if (content.find("</") != std::string_view::npos) throw std::logic_error("raw text holds an end tag");
    Open(tag, attributes);
    Out += content;
    Close(tag);
}

std::string HtmlWriter::Finish() const {
    if (!OpenTags.empty()) throw std::logic_error("element left open: " + OpenTags.back());
    return "<!DOCTYPE html>\n" + Out;
}

}  // namespace web_page
