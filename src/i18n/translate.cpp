// Translations: the catalogue of the chosen language, read from its compiled gettext file,
// and the code page 437 form of each text, kept once made.
#include "i18n/translate.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unordered_map>

#include "platform/host.h"
#include "platform/platform.h"

#ifndef KYREL_LOCALE_DIR
#define KYREL_LOCALE_DIR "/usr/local/share/locale"
#endif

namespace i18n {
namespace {

constexpr const char* TextDomain = "kyrel98";

// Hashes std::string and std::string_view alike, so that a lookup by a view makes no copy.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct TranslationState {
    bool Chosen = false;       // false until SetInterfaceLanguage or the first use
    std::string Language = "it";
    Catalogue Messages;        // empty for Italian
    // Code page 437 forms of the texts handed out so far, by message id; the screen
    // asks for the same labels on every redraw.
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> Screen;
};
TranslationState Translation;

// "en_US.UTF-8@euro" -> "en"; "C.UTF-8" -> "c".
std::string LanguagePart(std::string_view name) {
    std::string code;
    for (const char c : name) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return code;
}

bool IsProgramLanguage(const std::string& code) {
    return code.empty() || code == "it" || code == "c" || code == "posix";
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

uint32_t Word(std::string_view bytes, size_t at, bool bigEndian) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        const uint32_t byte = static_cast<uint8_t>(bytes[at + i]);
        value |= bigEndian ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return value;
}

// The string of table entry i of the table at offset, or nothing when it lies outside.
std::optional<std::string_view> TableString(std::string_view bytes, uint32_t table, uint32_t i, bool bigEndian) {
    const uint64_t entry = uint64_t{table} + uint64_t{i} * 8;
    if (entry + 8 > bytes.size()) return std::nullopt;
    const uint32_t length = Word(bytes, static_cast<size_t>(entry), bigEndian);
    const uint32_t offset = Word(bytes, static_cast<size_t>(entry + 4), bigEndian);
    // The string is followed by its terminating NUL, which the length leaves out.
    if (uint64_t{offset} + length + 1 > bytes.size()) return std::nullopt;
    return bytes.substr(offset, length);
}

// Loads the catalogue of code, or leaves the program's own Italian when there is none.
void Choose(std::string code) {
    Translation.Chosen = true;
    Translation.Screen.clear();
    Translation.Messages.clear();
    Translation.Language = "it";
    if (IsProgramLanguage(code)) return;
    const std::string file = CatalogueFile(code);
    if (file.empty()) return;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<Catalogue> catalogue = ReadCatalogue(bytes);
    if (!catalogue) return;
    Translation.Messages = std::move(*catalogue);
    Translation.Language = std::move(code);
}

void ChooseOnFirstUse() {
    if (!Translation.Chosen) Choose(LanguageFromEnvironment());
}

// The translation of key with all its forms, or nothing.
const std::string* Translated(std::string_view key) {
    ChooseOnFirstUse();
    const auto found = Translation.Messages.find(key);
    return found == Translation.Messages.end() ? nullptr : &found->second;
}

// The first (singular) form of the translation of key, or the Italian text.
std::string_view Lookup(std::string_view key, std::string_view italian) {
    const std::string* text = Translated(key);
    if (text == nullptr) return italian;
    const std::string_view all(*text);
    return all.substr(0, all.find('\0'));
}

std::string ScreenText(std::string_view key, std::string_view italian) {
    ChooseOnFirstUse();
    const auto cached = Translation.Screen.find(key);
    if (cached != Translation.Screen.end()) return cached->second;
    std::string text = platform::Utf8ToCp437(Lookup(key, italian));
    Translation.Screen.emplace(std::string(key), text);
    return text;
}

std::string ContextKey(std::string_view context, std::string_view italian) {
    std::string key(context);
    key += '\x04';
    key += italian;
    return key;
}

}  // namespace

// A message id marked with NC_ holds its context before the byte 4; the Italian text is
// what follows it.
std::string_view ItalianOf(std::string_view key) {
    const size_t mark = key.find('\x04');
    return mark == std::string_view::npos ? key : key.substr(mark + 1);
}

std::string Text(std::string_view italianUtf8) { return ScreenText(italianUtf8, ItalianOf(italianUtf8)); }

std::string TextUtf8(std::string_view italianUtf8) { return std::string(Lookup(italianUtf8, ItalianOf(italianUtf8))); }

std::string ContextText(std::string_view context, std::string_view italianUtf8) {
    return ScreenText(ContextKey(context, italianUtf8), italianUtf8);
}

std::string PluralText(std::string_view key, std::string_view italianPlural, long long count) {
    const std::string* text = Translated(key);
    if (text == nullptr) return platform::Utf8ToCp437(count == 1 ? ItalianOf(key) : italianPlural);
    std::string_view forms(*text);
    if (count != 1) {
        const size_t second = forms.find('\0');
        if (second != std::string_view::npos) forms = forms.substr(second + 1);
    }
    return platform::Utf8ToCp437(forms.substr(0, forms.find('\0')));
}

std::string Format(std::string text, std::initializer_list<std::string_view> values) {
    return platform::FillPlaceholders(text, values);
}

std::string SetInterfaceLanguage(std::string_view code) {
    Choose(LanguagePart(code));
    return Translation.Language;
}

std::string InterfaceLanguage() {
    ChooseOnFirstUse();
    return Translation.Language;
}

void ResetInterfaceLanguage() { Translation = TranslationState{}; }

std::string LanguageFromEnvironment() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Environment(name);
        if (!locale.empty()) break;
    }
    const std::string localeLanguage = LanguagePart(locale);
    // As in gettext, LANGUAGE counts only when the locale is not the C locale.
    if (IsProgramLanguage(localeLanguage) && localeLanguage != "it") return "it";
    const std::string list = Environment("LANGUAGE");
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string code = LanguagePart(std::string_view(list).substr(start, end - start));
        if (code == "it" || (!IsProgramLanguage(code) && !CatalogueFile(code).empty())) return code;
        start = end + 1;
    }
    return localeLanguage;
}

std::optional<Catalogue> ReadCatalogue(std::string_view bytes) {
    if (bytes.size() < 28) return std::nullopt;
    bool bigEndian;
    if (Word(bytes, 0, false) == 0x950412deu)
        bigEndian = false;
    else if (Word(bytes, 0, true) == 0x950412deu)
        bigEndian = true;
    else
        return std::nullopt;
    if ((Word(bytes, 4, bigEndian) >> 16) > 1) return std::nullopt;  // a major revision we do not know
    const uint32_t count = Word(bytes, 8, bigEndian);
    const uint32_t originals = Word(bytes, 12, bigEndian);
    const uint32_t translations = Word(bytes, 16, bigEndian);
    if (uint64_t{count} * 8 > bytes.size()) return std::nullopt;
    Catalogue catalogue;
    for (uint32_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> id = TableString(bytes, originals, i, bigEndian);
        const std::optional<std::string_view> text = TableString(bytes, translations, i, bigEndian);
        if (!id || !text) return std::nullopt;
        // A message with a plural ("id\0plural") is found by its singular id; the empty
        // id is the header's.
        const std::string_view singularId = id->substr(0, id->find('\0'));
        if (singularId.empty()) continue;
        if (!text->empty() && text->front() != '\0') catalogue.emplace(std::string(singularId), std::string(*text));
    }
    return catalogue;
}

std::vector<std::string> CatalogueFolders() {
    std::vector<std::string> folders;
    const std::string executable = platform::ExecutableFolder();
    if (!executable.empty()) {
        folders.push_back(executable + "/locale");
        folders.push_back(executable + "/../share/locale");
    }
    folders.emplace_back(KYREL_LOCALE_DIR);
    return folders;
}

std::string CatalogueFile(std::string_view code) {
    const std::string language = LanguagePart(code);
    if (language.empty() || language.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) return {};
    for (const std::string& folder : CatalogueFolders()) {
        const std::string file = folder + "/" + language + "/LC_MESSAGES/" + TextDomain + ".mo";
        if (IsRegularFile(file)) return file;
    }
    return {};
}

}  // namespace i18n
