// A small writer of HTML5 markup that escapes everything it is given.
//
// Text and attribute values go through EscapeHtml; tag and attribute names are
// identifiers of the code and are checked. Elements are closed in the order they were
// opened, and Finish refuses markup with an element left open, so the writer cannot
// produce a page whose structure a browser would have to repair.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web_page {

// The text as HTML content or a quoted attribute value: & < > " ' as character
// references; bytes that are not UTF-8, NUL and the other control characters that HTML
// forbids (all below 0x20 except tab, line feed and carriage return; 0x7F..0x9F) become
// U+FFFD.
std::string EscapeHtml(std::string_view utf8);

// Bytes as base64 (RFC 4648, with padding), for data: URIs.
std::string Base64(const std::vector<unsigned char>& bytes);

struct Attribute {
    std::string_view Name;
    std::string Value;
};
using Attributes = std::vector<Attribute>;

class HtmlWriter {
public:
    // <tag attributes...>; closed by Close(tag).
    void Open(std::string_view tag, const Attributes& attributes = {});
    // </tag> of the innermost open element; any other tag throws std::logic_error.
    void Close(std::string_view tag);
    // An element without content or end tag (meta, link, img, input, br) or an empty
    // SVG element (written with its end tag).
    void Empty(std::string_view tag, const Attributes& attributes = {});
    // Escaped text.
    void Text(std::string_view utf8);
    // <tag attributes>text</tag>.
    void Element(std::string_view tag, const Attributes& attributes, std::string_view utf8);
    void Element(std::string_view tag, std::string_view utf8) { Element(tag, {}, utf8); }
    // A style or script element with the program's own constant content, which must not
    // hold "</" (it would end the element early).
    void RawTextElement(std::string_view tag, std::string_view content, const Attributes& attributes = {});
    // The page: "<!DOCTYPE html>" and everything written; throws std::logic_error while
    // an element is still open.
    std::string Finish() const;

private:
    void StartTag(std::string_view tag, const Attributes& attributes);
    std::string Out;
    std::vector<std::string> OpenTags;
};

}  // namespace web_page
