// Translations of the user interface.
//
// Italian is the program's own language: every text the user sees is written in the code
// in Italian, in UTF-8, as the message id of the text domain "kyrel98", wrapped where it
// is used:
//
//     MessageBox(_("Errore"), ...);             // for the screen: code page 437
//     std::cerr << TextUtf8("File non trovato"); // for a terminal: UTF-8
//     constexpr const char* Names[] = {N_("Scafi"), N_("Motori")};  // marked only;
//                                                // translated later with _(Names[i])
//     C_("unità", " banchi")                    // a short text that needs a context
//     {NC_("lancia-siluri", " banchi")}         // the same, marked in a static table
//     PluralText(" rampa", " rampe", count)     // a unit that follows the count
//
// The catalogue of a language is the compiled gettext file <locale>/<code>/LC_MESSAGES/
// kyrel98.mo, read by this layer itself (no setlocale, so the choice works where the
// locale is not generated on the machine). Without a catalogue for the chosen language
// the Italian text itself comes back, so the program is then exactly the Italian program.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace i18n {

// The text of an Italian message id (UTF-8) in the interface language, in code page 437
// for the screen.
std::string Text(std::string_view italianUtf8);
// The same text in UTF-8, for terminals and files.
std::string TextUtf8(std::string_view italianUtf8);
// The Italian text of a message id, without the "context\x04" that NC_ puts in front.
std::string_view ItalianOf(std::string_view key);
// Text of a message id that needs a context to be translated right (gettext's msgctxt).
std::string ContextText(std::string_view context, std::string_view italianUtf8);

// A count's unit in the interface language: the singular form for a count of one, the
// plural form otherwise. key is the Italian singular message id (with "context\x04" in
// front when it has one), italianPlural the Italian plural, which comes back without a
// catalogue. Catalogues with more than two forms use their second form for every count
// other than one (both languages the program has need no more).
std::string PluralText(std::string_view key, std::string_view italianPlural, long long count);

// The text with its marks %1, %2, ... replaced by the values in order, for the sentences
// that hold a name or a number: the translation may put them anywhere.
//     Format(_("Lista navi %1"), {raceName})
std::string Format(std::string text, std::initializer_list<std::string_view> values);

// Chooses the interface language by its code ("it", "en"; a locale name such as
// "en_US.UTF-8" counts by its language part); an unknown one or one without a catalogue
// gives Italian. Returns the code in effect.
std::string SetInterfaceLanguage(std::string_view code);
// The code of the language in effect. Until SetInterfaceLanguage is called, the first
// use chooses it from the environment (see LanguageFromEnvironment).
std::string InterfaceLanguage();
// Forgets the choice, so that the next use reads the environment again (tests).
void ResetInterfaceLanguage();

// The language the environment asks for, as gettext reads it: the locale of messages is
// the first set of LC_ALL, LC_MESSAGES, LANG; C or POSIX (or none) is Italian, the
// program's own; otherwise the first entry of the colon list LANGUAGE that has a
// catalogue, else the locale's language. Returns a code such as "it" or "en".
std::string LanguageFromEnvironment();

// A compiled catalogue: message id (with "context\x04" in front when it has one) to its
// translation, both UTF-8. Empty translations are left out.
using Catalogue = std::map<std::string, std::string, std::less<>>;
// Reads the bytes of a gettext .mo file; nothing when they are not one.
std::optional<Catalogue> ReadCatalogue(std::string_view moBytes);
// The folders searched for <code>/LC_MESSAGES/kyrel98.mo, in order: beside the executable
// (locale/, the build tree), its ../share/locale (an install), the configured one.
std::vector<std::string> CatalogueFolders();
// The host path of the catalogue of a language, or "" when there is none.
std::string CatalogueFile(std::string_view code);

}  // namespace i18n

#define _(text) (::i18n::Text(text))
#define C_(context, text) (::i18n::ContextText(context, text))
#define N_(text) (text)
// A unit with its plural for a static table: two entries, the key and the Italian
// plural, for PluralText; with a context (NCP_) or without (NP_).
#define NP_(singular, plural) singular, plural
// PluralText of a unit with a context.
#define CP_(context, singular, plural, count) (::i18n::PluralText(context "\x04" singular, plural, count))
#define NCP_(context, singular, plural) context "\x04" singular, plural
// A marked text with its context, for static tables: one literal "context\x04text",
// which _() takes apart (the form gettext itself stores such a message under).
#define NC_(context, text) (context "\x04" text)
