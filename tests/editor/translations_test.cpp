// The translations as a whole, for every catalogue of po/: every message of the template
// has its text in each language, the hot-key letters of each menu and dialog differ in
// every language, and every text drawn at a fixed place fits there. A catalogue added to
// po/ is covered without a change here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/item_lists.h"
#include "editor/main_loop.h"
#include "editor/status_message.h"
#include "editor_test_support.h"
#include "i18n/translate.h"
#include "window_library/font.h"
#include "window_library/message_box.h"
#include "window_library/input.h"

namespace {

using namespace editor_test;

// Checks the translations in three tests, working from Italian message ids. The first reads the
// generated template line by line into catalogue keys and looks each one up in the compiled
// English catalogue. The other two set the interface language, Italian then English, and look at
// the texts that come back, one for clashing hot keys, one for measured width. That language is
// state shared by the whole process, so texts are translated only after it is set, and both tests
// put Italian back at their end.
struct TemplateMessage {
    std::string Key;  // "context\x04id" or "id"
    bool Plural = false;
};

// The quoted string of a .pot line, with its escapes undone.
std::string Unquoted(const std::string& line) {
    // The line must hold a quote. The last one is searched from the end, so an escaped quote
    // inside the text does not cut it short; with a single quote on the line the loop does not run
    // and the result is empty.
    const size_t first = line.find('"'), last = line.rfind('"');
    std::string text;
    for (size_t i = first + 1; i < last; ++i) {
        if (line[i] == '\\' && i + 1 < last) {
            // Stepping over the escaped character keeps it from being read again: two backslashes
            // followed by n give one backslash and the letter n, not a line break. Escapes other
            // than n and t stand for the character itself.
            const char next = line[++i];
            text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            text += line[i];
        }
    }
    return text;
}

// The codes of the catalogues po/<code>.po, sorted.
std::vector<std::string> TranslatedLanguages() {
    std::vector<std::string> codes;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KYREL_SOURCE_DIR) / "po"))
        if (entry.path().extension() == ".po") codes.push_back(entry.path().stem().string());
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Italian, the program's own language, and every translation.
std::vector<std::string> Languages() {
    std::vector<std::string> codes = TranslatedLanguages();
    codes.insert(codes.begin(), "it");
    return codes;
}

// Every language has its help text too: the build writes assets/help/<code>/KYREL98.TXT
// beside the program in code page 437 with CR LF, the first line the frame of the title.
TEST(Translations, EveryLanguageHasItsCatalogueAndItsHelpText) {
    const std::vector<std::string> codes = TranslatedLanguages();
    for (const char* code : {"de", "en"})
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
    for (const std::string& code : codes) {
        std::ifstream in(fs::path(KYREL_BINARY_DIR) / code / "KYREL98.TXT", std::ios::binary);
        std::string first;
        EXPECT_TRUE(std::getline(in, first)) << "no help text " << code << "/KYREL98.TXT";
        EXPECT_EQ(first, std::string(78, '=') + "\r") << code;
    }
}

// The messages of the template that the build makes from the sources.
std::vector<TemplateMessage> TemplateMessages() {
    // If the template cannot be opened, the first getline fails and the list comes back empty,
    // which the test's minimum count catches.
    std::ifstream in(fs::path(KYREL_BINARY_DIR) / "po/kyrel98.pot");
    std::vector<TemplateMessage> messages;
    // The string that a continuation line, one starting with a quote, is added to. It is null
    // while the lines belong to a plural id or a translation, so those are dropped.
    std::string context, id, *field = nullptr;
    // Tells msgid that a msgctxt line has just closed the previous message. Without it, msgid
    // would call finish again and clear the context that belongs to it.
    bool plural = false, contextRead = false;
    const auto finish = [&] {
        // An empty id is the template's header, or the state before the first message, and adds
        // nothing. Context "lancia-siluri" with id " banchi" gives the key "lancia-siluri\x04
        // banchi"; a plural message is keyed by its singular id alone.
        if (!id.empty()) messages.push_back({context.empty() ? id : context + '\x04' + id, plural});
        context.clear();
        id.clear();
        plural = false;
        field = nullptr;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("msgctxt ", 0) == 0) {
            finish();
            context = Unquoted(line);
            field = &context;
            contextRead = true;
        } else if (line.rfind("msgid ", 0) == 0) {
            // The space after msgid in the test above keeps msgid_plural out of this branch. A
            // message without a context has to close the one before it here.
            if (!contextRead) finish();
            contextRead = false;
            id = Unquoted(line);
            field = &id;
        } else if (line.rfind("msgid_plural ", 0) == 0) {
            // Only the fact that a plural exists is kept. Clearing the field stops the plural's
            // continuation lines from being added to the singular id.
            plural = true;
            field = nullptr;
        } else if (line.rfind("msgstr", 0) == 0) {
            field = nullptr;
        } else if (!line.empty() && line[0] == '"' && field != nullptr) {
            *field += Unquoted(line);
        }
    }
    // The last message has no following one to close it.
    finish();
    return messages;
}

TEST(Translations, EveryMessageOfTheTemplateHasItsTextInEveryLanguage) {
    const std::vector<TemplateMessage> messages = TemplateMessages();
    ASSERT_GT(messages.size(), 100u) << "the build writes po/kyrel98.pot";
    for (const std::string& language : TranslatedLanguages()) {
        const std::string file = i18n::CatalogueFile(language);
        ASSERT_FALSE(file.empty()) << "the build compiles po/" << language << ".po beside the tests";
        std::ifstream in(file, std::ios::binary);
        const std::optional<i18n::Catalogue> catalogue =
            i18n::ReadCatalogue(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        ASSERT_TRUE(catalogue.has_value()) << language;
        for (const TemplateMessage& message : messages) {
            const auto found = catalogue->find(message.Key);
            if (found == catalogue->end()) {
                ADD_FAILURE() << language << ": no text for \"" << message.Key << "\"";
                continue;
            }
            if (message.Plural) {
                const size_t second = found->second.find('\0');
                EXPECT_TRUE(second != std::string::npos && second > 0 && second + 1 < found->second.size())
                    << language << ": both forms of \"" << message.Key << "\"";
            }
        }
    }
}

// The texts that are chosen by their hot-key letters together: the Alt keys of the main
// screen ("X" stands for Alt+X, which ends the program), each menu, the estimate dialog.
struct HotKeyGroup {
    // Shown in failures, but the test also compares it with "main screen" to reserve the X, so
    // that name must match there.
    const char* Name;
    // Message ids, not translations: the table is built before a language is chosen.
    std::vector<const char*> Texts;
};
const std::vector<HotKeyGroup> HotKeyGroups = {
    {"main screen", {"&File", "&Opzioni", "&?", "&Scafi", "&Motori", "&Armi a raggi", "&Lancia-siluri",
                     "&Progetto disponibile a :"}},
    {"File menu", {"&Apri...", "&Salva", "Sal&va in...", "Esporta come &testo...", "Esporta come &pagina web...",
                   "&Calcola checksum", "&Esci                    ALT-X"}},
    {"Options menu on the hulls",
     {"&Preventivo di costruzione...", "A&bilità extra...", "&Modifica scafo...", "&Assegna scafo", "A&nnulla",
      "&Ripeti", "&Trova...", "Trova &successivo", "Nomi delle ra&zze...", "&Funzioni dello scafo..."}},
    {"Options menu on the engines",
     {"A&bilità extra...", "&Modifica motore...", "A&nnulla", "&Ripeti", "&Trova...", "Trova &successivo",
      "Nomi delle ra&zze..."}},
    {"Options menu on the beams",
     {"A&bilità extra...", "&Modifica arma a raggi...", "A&nnulla", "&Ripeti", "&Trova...", "Trova &successivo",
      "Nomi delle ra&zze..."}},
    {"Options menu on the launchers",
     {"A&bilità extra...", "&Modifica lancia-siluri...", "A&nnulla", "&Ripeti", "&Trova...", "Trova &successivo",
      "Nomi delle ra&zze..."}},
    // A race's hull list: its hulls by the letters a to t (20 slots), then the race
    // names dialog, whose letter must lie beyond them.
    {"race hull list", {"&a", "&b", "&c", "&d", "&e", "&f", "&g", "&h", "&i", "&j", "&k", "&l", "&m", "&n", "&o",
                        "&p", "&q", "&r", "&s", "&t", "Nomi delle ra&zze..."}},
    {"help menu", {"&Guida in linea", "&Informazioni su..."}},
    {"yes, no and cancel buttons", {NC_("pulsante", "&Si"), NC_("pulsante", "&No"), NC_("pulsante", "&Annulla")}},
    {"end, retry and ignore buttons",
     {NC_("pulsante", "&Termina"), NC_("pulsante", "&Riprova"), NC_("pulsante", "&Ignora")}},
    {"retry and cancel buttons", {NC_("pulsante", "&Riprova"), NC_("pulsante", "&Annulla")}},
    {"construction estimate", {"&Motori:", "&Armi raggi:", "&Numero di armi a raggi:", "&Lancia-siluri:",
                               "Numero &di lancia-siluri:", "&Chiudi"}},
};

TEST(Translations, HotKeysDifferWithinEachMenuAndDialog) {
    for (const std::string& language : Languages()) {
        ASSERT_EQ(i18n::SetInterfaceLanguage(language), language);
        for (const HotKeyGroup& group : HotKeyGroups) {
            std::set<char> letters = {};
            if (std::string(group.Name) == "main screen") letters.insert('X');
            for (const char* id : group.Texts) {
                const std::string text = _(id);
                const char letter = HotKeyLetter(text);
                EXPECT_NE(letter, 0) << language << ", " << group.Name << ": \"" << text << "\" has no hot key";
                EXPECT_TRUE(letters.insert(letter).second)
                    << language << ", " << group.Name << ": the hot key of \"" << text << "\" is taken";
            }
        }
        // The Alt keys of the main screen are letter keys.
        for (const char* id : HotKeyGroups[0].Texts)
            if (std::string(id) != "&?") {
                EXPECT_FALSE(AltKeyOf(_(id)).empty()) << language << ": " << id;
            }
    }
    i18n::SetInterfaceLanguage("it");
}

// A text drawn at a fixed place: it starts at X and must end before Limit (the next
// column, a frame or a plate). Values are the widest the field can hold.
struct FixedText {
    const char* Where;
    std::string Text;  // screen text in the language under test
    // The check accepts a text whose end equals Limit.
    int X, Limit;
    int Bold;
};

std::vector<FixedText> FixedTexts() {
    const auto t = [](const char* id) { return _(id); };
    const std::string kt = t(" KTs"), mc = t(" MCs"), tw = t(" TWs"), max = t(" Max");
    std::vector<FixedText> texts = {
        {"menu bar", MenuBarText(), 13, 600, 0},
        {"tab strip", TabCaptions(), 17, 375, 0},  // the checksum status starts at 380
        {"checksum status", t("Il checksum è troppo basso"), 380, 600, 0},
        {"checksum status", t("Il checksum è troppo alto"), 380, 600, 0},
        {"checksum status", t("Il checksum è ok!"), 380, 600, 0},
        {"item number", t("N°") + " 105", 335, 379, 0},  // the next-item arrow at 380
        {"picture field", i18n::Format(t("Immagine n°%1"), {" 151"}), 30, 138, 0},
        {"picture field", i18n::Format(t("Esempio n°%1"), {" 151"}), 30, 138, 0},
        {"race column caption", t("&Progetto disponibile a :"), 415, 595, 0},
        {"abilities caption", t("Abilità speciali - HOST 3.22 :"), 25, 595, 0},
        {"hull panel", t("Richiede:"), 30, 400, 1},
        {"hull panel", t("Tritanio:"), 40, 128, 1},
        {"hull panel", t("Duranio:"), 40, 128, 1},
        {"hull panel", " 32767" + kt, 130, 218, 1},
        {"hull panel", t("Molibdeno:"), 220, 308, 1},
        {"hull panel", t("Megacrediti:"), 220, 308, 1},
        {"hull panel", " 32767" + mc, 310, 398, 1},
        {"hull panel", " 32767" + max, 310, 398, 1},
        {"hull editor picture", t("Immagine"), 430, 498, 0},
        {"engine graph", t("Warp"), 280, 322, 1},
        {"estimate", t("&Chiudi"), 445, 535, 0},
        {"estimate totals", " 999999" + mc, 290, 545, 1},
        {"item editor", t("&Ok"), 305, 400, 0},
        {"input box", t("Annulla"), 439, 514, 0},
        {"status line", t("Lettura dati..."), 16, 210, 0},
        {"status line", t("Salvataggio in corso..."), 15, 210, 0},
        {"status line", t("Calcolo del checksum..."), 15, 210, 0},
        // The status line's kept messages, from 219 within StatusTextWidthLimit, with the
        // widest values they take (a longer one is cut with "...").
        {"status message", i18n::Format(t("Salvata; copia di riserva in %1"), {"kyrel98-backups/2027-01-02_2341"}), 219,
         219 + StatusTextWidthLimit, 0},
        {"status message", i18n::Format(t("Salvata in %1"), {"C:\\VGAP\\GAME3\\"}), 219, 219 + StatusTextWidthLimit, 0},
        {"status message", t("Sola lettura: la cartella è aperta in un altro Kyrel 98"), 219, 219 + StatusTextWidthLimit, 0},
        {"status message", i18n::Format(t("Checksum: %1, troppo basso di %2 (deve essere %3)"), {"314847", "23970", "338817"}),
         219, 219 + StatusTextWidthLimit, 0},
        {"status message", i18n::Format(t("Checksum: %1, troppo alto di %2 (deve essere %3)"), {"362787", "23970", "338817"}),
         219, 219 + StatusTextWidthLimit, 0},
    };
    for (const char* id : {"Tecnologia:", "Numero di motori:", "Equipaggio:", "Massa dello scafo:", "Capacità di carico:",
                           "Riserva di carburante:", "Armi a raggi:", "Rampe di lancio:", "Tubi lancia-siluri:"})
        texts.push_back({"hull panel", t(id), 150, 308, 1});
    // Engines and weapons: labels at 25, values at 160, the graph from 300.
    for (const char* id : {"Tecnologia:", "Tritanio:", "Duranio:", "Molibdeno:", "Costo:", "Massa:", "Forza distruttiva:",
                           "Radiazioni mortali:", "Costo di ogni siluro:"})
        texts.push_back({"engine and weapon panels", t(id), 25, 158, 1});
    for (int warp = 1; warp <= 9; ++warp)
        texts.push_back({"engine panel", i18n::Format(t("Consumo a Warp%1:"), {NumberText(warp)}), 25, 158, 1});
    for (const std::string& value : {" 32767" + kt, " 32767" + mc, " 32767" + tw, std::string(" 2147483647")})
        texts.push_back({"engine and weapon panels", value, 160, 298, 1});
    // The prompts of the input boxes, line by line: from 120, measured with the bold gap
    // as the box draws them, within the 400 pixels it shows.
    for (const std::string& prompt :
         {t("Specificare la cartella:"), t("Specificare la nuova cartella:"),
          t("Specificare la cartella in cui salvare i dati:"), t("Specificare un'altra cartella:"),
          t("La cartella è aperta in un altro Kyrel 98.|Specificare un'altra cartella:"),
          t("Nome o parte del nome da cercare:"),
          t("La lista corrente delle navi verrà salvata come file di testo.|Specificare il nome del file:"),
          t("La lista corrente delle navi verrà salvata come file di testo.|"
            "PHost leggerebbe SHIPLIST.TXT: qui il nome è un altro.|Specificare il nome del file:"),
          t("La lista corrente delle navi verrà salvata come pagina web.|Specificare il nome del file:"),
          t("Livelli in cui la funzione vale, da-a (0-10 per tutti):"),
          i18n::Format(t("Impossibile trovare il file %1 in|%2|Specificare la cartella contenente i files richiesti:"),
                       {"TORPSPEC.DAT", "C:\\VGAP\\"})})
        for (const std::string& line : SplitMessageLines(prompt)) texts.push_back({"input box prompt", line, 120, 520, 1});
    // The message box's buttons: captions centred on plates 85 pixels wide, inside their
    // two-pixel frame.
    for (const char* id : {NC_("pulsante", "&Ok"), NC_("pulsante", "&Annulla"), NC_("pulsante", "&Termina"),
                           NC_("pulsante", "&Riprova"), NC_("pulsante", "&Ignora"), NC_("pulsante", "&Si"),
                           NC_("pulsante", "&No")})
        texts.push_back({"message box button", t(id), 3, 82, 0});
    for (const HullAbility& ability : {HullAbilities(96)[1], HullAbilities(104)[0], HullAbilities(42)[0]})
        texts.push_back({"ability line", t(std::string(ability.Text).c_str()), 48, 595, 0});
    // The item editors: labels at 60, values from the value column to the cleared edge.
    struct EditorColumns {
        std::vector<const char*> Labels;
        int ValueX, ValueEnd;
    };
    const std::vector<EditorColumns> editors = {
        {{"Nome scafo:", "Tecnologia:", "Numero motori:", "Massa scafo:", "Capacità di carico:", "Riserva carburante:",
          "Equipaggio:", "Armi a raggi:", "Rampe di lancio:", "Tubi lancia-siluri:", "Tritanio:", "Duranio:", "Molibdeno:",
          "Costo:"},
         180, 425},
        {{"Nome motore:", "Consumo a Warp 9:"}, 190, 345},
        {{"Nome arma a raggi:", "Forza distruttiva:", "Radiazioni mortali:"}, 190, 345},
        {{"Nome lancia-siluri:", "Costo di ogni siluro:"}, 190, 345},
    };
    for (const EditorColumns& editor : editors) {
        for (const char* label : editor.Labels) texts.push_back({"item editor", t(label), 60, editor.ValueX - 2, 0});
        for (const std::string& value :
             {" 32767" + kt, " 32767" + t(" membri"), " 32767" + CP_("armi a raggi", " banchi", " banchi", 32767),
              " 32767" + CP_("lancia-siluri", " banchi", " banchi", 32767), " 32767" + i18n::PluralText(" rampe", " rampe", 32767)})
            texts.push_back({"item editor value", value, editor.ValueX, editor.ValueEnd, 0});
    }
    // The estimate: labels at 200 before the fields at 350; totals labels at 195 before
    // their values at 290; the counts in a field up to its button and in the list.
    for (const char* id : {"&Motori:", "&Armi raggi:", "&Numero di armi a raggi:", "&Lancia-siluri:", "Numero &di lancia-siluri:"})
        texts.push_back({"estimate", t(id), 200, 348, 0});
    for (const char* id : {"Tritanio:", "Duranio:", "Molibdeno:", "Megacrediti:"})
        texts.push_back({"estimate totals", t(id), 195, 288, 1});
    texts.push_back({"estimate count", i18n::Format(t("%1 banchi su%2"), {"32767", " 32767"}), 353, 512, 0});
    texts.push_back({"estimate list", " 32767" + CP_("lancia-siluri", " banchi", " banchi", 32767), 353, 474, 0});
    return texts;
}

TEST(Translations, EveryFixedTextFitsWhereItIsDrawn) {
    for (const std::string& language : Languages()) {
        ASSERT_EQ(i18n::SetInterfaceLanguage(language), language);
        for (const FixedText& text : FixedTexts()) {
            const int end = text.X + TextWidth(text.Text, text.Bold);
            EXPECT_LE(end, text.Limit) << language << ", " << text.Where << ": \"" << platform::Cp437ToUtf8(text.Text)
                                       << "\" ends at " << end;
        }
    }
    i18n::SetInterfaceLanguage("it");
}

}  // namespace
