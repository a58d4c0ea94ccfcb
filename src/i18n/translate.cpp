// Translations: for now only the program's own Italian; the catalogues come later.
#include "i18n/translate.h"

#include "platform/platform.h"

namespace i18n {
namespace {

struct TranslationState {
    std::string Language = "it";
};
TranslationState Translation;

}  // namespace

std::string Text(std::string_view italianUtf8) { return platform::Utf8ToCp437(italianUtf8); }

std::string TextUtf8(std::string_view italianUtf8) { return std::string(italianUtf8); }

std::string SetInterfaceLanguage(std::string_view) { return Translation.Language; }

std::string InterfaceLanguage() { return Translation.Language; }

}  // namespace i18n
