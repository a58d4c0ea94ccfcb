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
//
// Without a catalogue for the chosen language the Italian text itself comes back, so the
// program is then exactly the Italian program.
#pragma once

#include <string>
#include <string_view>

namespace i18n {

// The text of an Italian message id (UTF-8) in the interface language, in code page 437
// for the screen.
std::string Text(std::string_view italianUtf8);
// The same text in UTF-8, for terminals and files.
std::string TextUtf8(std::string_view italianUtf8);

// Chooses the interface language by its code ("it", "en"); an unknown one or one
// without a catalogue gives Italian. Returns the code in effect.
std::string SetInterfaceLanguage(std::string_view code);
// The code of the language in effect ("it" at start).
std::string InterfaceLanguage();

}  // namespace i18n

#define _(text) (::i18n::Text(text))
#define N_(text) (text)
