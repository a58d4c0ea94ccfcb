// One parser (CLI11) that knows every option: the host's, the language and the commands.
#include "commands/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "commands/commands.h"
#include "commands/list_image.h"
#include "i18n/translate.h"

#ifndef KYREL_VERSION
// Used only when the build does not define a version itself; --version then prints "kyrel98 0".
#define KYREL_VERSION "0"
#endif

namespace commands {
namespace {

using CommandFunction = int (*)(const Arguments&, std::ostream&, std::ostream&);

// One row of the command table. Option is compared and registered with its leading dashes.
// MinValues and MaxValues bound the values the parser accepts, and MaxValues also limits how many
// words after "--" the command may claim.
struct CommandEntry {
    const char* Option;
    int MinValues, MaxValues;
    CommandFunction Run;
};

// A row's position is also its index in the values array of RunCommandLine, which takes its size
// from this table, so a new row needs no other change to be parsed and run. HelpText is written by
// hand and does need a line for it.
constexpr CommandEntry Commands[] = {
    {"--check", 1, 1, CheckCommand},     {"--dump", 1, 2, DumpCommand}, {"--build", 2, 2, BuildCommand},
    {"--diff", 2, 2, DiffCommand},       {"--csv", 2, 2, CsvCommand},   {"--json", 1, 2, JsonCommand},
    {"--export", 1, 2, ExportCommand},   {"--pictures", 2, 2, PicturesCommand}, {"--html", 1, 2, HtmlCommand},
};

// The values of commands written after "--", which ends the options: "--check -- --odd"
// checks the folder "--odd". They are handed to the parser as stand-ins that cannot look
// like options and put back after the parse.
constexpr char StandInMark = '\x1F';

struct StoodIn {
    std::vector<std::string> Arguments;  // with the stand-ins
    std::vector<std::string> Values;     // what stand-in k stands for
};

// Finds the command an argument names, either bare ("--check") or with its value attached
// ("--check=DIR"). A longer word that merely begins the same way, such as "--checks", is no match
// and gives nullptr.
const CommandEntry* CommandOf(const std::string& argument) {
    for (const CommandEntry& command : Commands) {
        const std::string_view option = command.Option;
        if (argument == option || (argument.starts_with(option) && argument.size() > option.size() &&
                                   argument[option.size()] == '='))
            return &command;
    }
    return nullptr;
}

StoodIn TakeValuesAfterTheEnd(const std::vector<std::string>& arguments) {
    StoodIn result{arguments, {}};
    const auto end = std::find(arguments.begin(), arguments.end(), "--");
    if (end == arguments.end()) return result;
    const auto endIndex = static_cast<std::size_t>(end - arguments.begin());
    // The last command before "--" and how many values it has there.
    const CommandEntry* command = nullptr;
    int have = 0;
    // Only the words before "--" are looked at, and each command found starts the count again, so
    // what remains at the end belongs to the last one.
    for (std::size_t i = 0; i < endIndex; ++i) {
        if (const CommandEntry* c = CommandOf(arguments[i])) {
            command = c;
            // "--check=DIR" already carries one value in the same word; a bare "--check" has none
            // yet.
            have = arguments[i].find('=') != std::string::npos ? 1 : 0;
        } else if (arguments[i].starts_with("--")) {
            // Any other long option ends the command's run of values: in "--check --lang it -- X"
            // neither "it" nor "X" is counted for --check, and the arguments stay as they were
            // given.
            command = nullptr;
        } else if (command != nullptr) {
            // A lone "-" counts as a value too, as in "--html DIR -", where it stands for the
            // screen.
            ++have;
        }
    }
    // With no command waiting for values the "--" is left in place for the parser to handle.
    if (command == nullptr || have >= command->MaxValues) return result;
    // have is below MaxValues here, so the cast cannot wrap, and "--" itself is one of the
    // arguments, so the second term is at least 0: it is 0 when "--" is the last word.
    const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(command->MaxValues - have),
                                                   arguments.size() - endIndex - 1);
    std::vector<std::string> rewritten(arguments.begin(), end);
    for (std::size_t k = 0; k < take; ++k) {
        // The mark followed by the decimal index, so that the word no longer begins with a dash
        // whatever the user's value was.
        rewritten.push_back(std::string(1, StandInMark) + std::to_string(k));
        result.Values.push_back(arguments[endIndex + 1 + k]);
    }
    // Words beyond the command's limit keep a "--" before them, otherwise one such as "--odd"
    // would be read as an option after all.
    if (endIndex + 1 + take < arguments.size()) {
        rewritten.push_back("--");
        rewritten.insert(rewritten.end(), arguments.begin() + static_cast<std::ptrdiff_t>(endIndex + 1 + take),
                         arguments.end());
    }
    result.Arguments = std::move(rewritten);
    return result;
}

void PutValuesBack(Arguments& values, const std::vector<std::string>& stoodIn) {
    for (std::string& value : values)
        if (value.size() > 1 && value[0] == StandInMark) value = stoodIn.at(std::stoul(value.substr(1)));
}

// The languages the program has: its own Italian and every one with a catalogue.
std::vector<std::string> AvailableLanguages() {
    // Italian is listed without looking for a catalogue, since the program's texts are written in
    // it.
    std::vector<std::string> languages = {"it"};
    for (const std::string& folder : i18n::CatalogueFolders()) {
        std::error_code error;
        // With the error code a folder that cannot be opened yields no entries instead of an
        // exception. An entry counts only if a catalogue is found for its name, and a language
        // present in several folders is listed once.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string code = entry.path().filename().string();
            if (std::find(languages.begin(), languages.end(), code) == languages.end() &&
                !i18n::CatalogueFile(code).empty())
                languages.push_back(code);
        }
    }
    // Directory order is unspecified, so the rest is sorted for a stable message; starting at the
    // second element keeps "it" first.
    std::sort(languages.begin() + 1, languages.end());
    return languages;
}

}  // namespace

// Looks the text up at each call, so the interface language must be set before it is called.
std::string HelpText() {
    std::string text = i18n::TextUtf8(
        "Uso: kyrel98 [opzioni] [cartella] [/?]\n"
        "     kyrel98 COMANDO ...\n"
        "\n"
        "Comandi senza finestra (stato di uscita 0 riuscito, 1 lista o testo non corretti,\n"
        "2 uso sbagliato o file illeggibile):\n"
        "  --check CARTELLA              controlla la lista: errori, avvisi e note\n"
        "  --dump CARTELLA [FILE]        la lista intera come testo (senza FILE sullo schermo)\n"
        "  --build FILE CARTELLA         i cinque file da un testo di --dump\n"
        "  --diff A B                    le differenze tra due liste (cartelle o testi di --dump)\n"
        "  --csv CARTELLA DIR            hulls.csv, engines.csv, beams.csv, torpedoes.csv, truehull.csv\n"
        "  --json CARTELLA [FILE]        la lista intera come documento JSON\n"
        "  --export CARTELLA [FILE]      l'esportazione come testo degli scafi (SHIPLIST.TXT)\n"
        "  --pictures CARTELLA DIR       le immagini degli scafi da RESOURCE.PLN come PNG\n"
        "  --html CARTELLA [FILE]        la lista come pagina web (shiplist.html; - sullo schermo)\n"
        "  --lang it|en|de               la lingua dell'interfaccia\n"
        "  --version                     la versione del programma\n"
        "\n");
    // The options of the window and of headless runs, which the platform parses.
    text += i18n::TextUtf8(
        "Opzioni della finestra e dell'esecuzione:\n"
        "  --headless       senza finestra; l'input viene dallo script\n"
        "  --script FILE    lo script di input di un'esecuzione senza finestra (vedi sotto)\n"
        "  --scale N        scala della finestra, da 1 a 16 (di solito la più grande che entra)\n"
        "  --fullscreen     a schermo intero (Alt+Invio passa dalla finestra allo schermo)\n"
        "  --no-mouse       come se non ci fosse un driver del mouse\n"
        "  -h, --help       mostra questo testo e termina\n"
        "\n"
        "Ogni altro argomento va al programma: la cartella della lista (un percorso del\n"
        "sistema, passato come C:\\...). \"kyrel98 /?\" mostra la finestra d'uso del programma.\n"
        "\n"
        "Comandi dello script, uno per riga (# inizia un commento):\n"
        "  key K            un tasto: un carattere, Enter Esc Backspace Tab Space Up Down\n"
        "                   Left Right Home End PgUp PgDn Ins Del Ctrl+Ins Alt+Ins,\n"
        "                   Alt+<lettera>, Alt+?, Ctrl+<lettera>, Ctrl+Shift+Z, F1..F12,\n"
        "                   0,NN (tasto esteso) o NN (un byte)\n"
        "  type TESTO       ogni carattere di TESTO come un tasto\n"
        "  move X Y         il puntatore in X, Y\n"
        "  press [left|right], release\n"
        "  click X Y, rclick X Y\n"
        "  idle N           N cicli senza input\n"
        "  close            il pulsante di chiusura della finestra\n"
        "  shot FILE.png    un'istantanea dello schermo, 640 x 480\n"
        "\n"
        "Stato di uscita: 0 fine normale, 1 errore fatale, 2 uso o script sbagliati,\n"
        "3 lo script è finito, 128 + N terminato dal segnale N (SIGTERM 143, SIGHUP 129,\n"
        "SIGINT 130; le modifiche non salvate sono conservate e offerte all'avvio seguente).\n");
    return text;
}

// Returns the process's exit status. Arguments are rewritten, parsed and restored first, then the
// language is chosen, and only then is help, the version, a command or the windowed program
// served.
int RunCommandLine(int argc, char** argv, const std::function<void()>& entry,
                   const platform::BackendFactory& windowFactory, std::ostream& out, std::ostream& err) {
    std::vector<std::string> given;
    for (int i = 1; i < argc; ++i) given.emplace_back(argv[i]);
    platform::SetHostMessageLookup(&i18n::TextUtf8);
    const StoodIn stoodIn = TakeValuesAfterTheEnd(given);
    const std::vector<std::string>& arguments = stoodIn.Arguments;

    // The parser keeps references to host, language, version and values, so these must live until
    // the parse is over.
    CLI::App app;
    platform::HostOptions host;
    platform::AddHostOptions(app, host);
    std::string language;
    bool version = false;
    app.add_option("--lang", language);
    app.add_flag("--version", version);
    std::array<Arguments, std::size(Commands)> values;
    for (std::size_t i = 0; i < std::size(Commands); ++i)
        app.add_option(Commands[i].Option, values[i])->expected(Commands[i].MinValues, Commands[i].MaxValues);

    try {
        platform::ParseArguments(app, arguments, host);
    } catch (const std::invalid_argument& e) {
        err << "kyrel98: " << e.what() << " (kyrel98 --help lists the options)\n";
        return 2;
    }
    for (Arguments& commandValues : values) PutValuesBack(commandValues, stoodIn.Values);
    if (app.count("--lang") > 0) {
        // Only a language the program has: a misspelt one would give Italian silently.
        const std::vector<std::string> languages = AvailableLanguages();
        if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
            std::string list;
            for (const std::string& code : languages) list += (list.empty() ? "" : ", ") + code;
            PrintFailure(err, i18n::Format(i18n::TextUtf8("--lang %1: le lingue sono %2."), {language, list}));
            return 2;
        }
        // Set before the help and the commands' messages, so "--lang en --help" prints the help in
        // English.
        i18n::SetInterfaceLanguage(language);
    }

    if (host.Help) {
        out << HelpText();
        return 0;
    }
    if (version) {
        out << "kyrel98 " << KYREL_VERSION << '\n';
        return 0;
    }

    const CommandEntry* command = nullptr;
    const Arguments* commandValues = nullptr;
    for (std::size_t i = 0; i < std::size(Commands); ++i) {
        // Every command requires at least one value, so an empty entry means the command was not
        // given.
        if (values[i].empty()) continue;
        // A command given twice shows as more values than it takes.
        if (command != nullptr || values[i].size() > static_cast<std::size_t>(Commands[i].MaxValues)) {
            PrintFailure(err, i18n::TextUtf8("Un comando alla volta: kyrel98 --help elenca i comandi."));
            return 2;
        }
        command = &Commands[i];
        commandValues = &values[i];
    }
    // Without a command this is an ordinary run, windowed or headless, and the host's status is
    // returned as it is.
    if (command == nullptr) return platform::RunHost(host, entry, windowFactory);

    // A command takes no further arguments: in "--check -- A B" the B is left over, and the run is
    // refused before anything is read or written.
    if (!host.ProgramArguments.empty()) {
        PrintFailure(err, i18n::Format(i18n::TextUtf8("Argomento in più dopo %1: %2."),
                               {command->Option, host.ProgramArguments.front()}));
        return 2;
    }
    // No window and no display: the file layer and the framebuffer only.
    platform::ResetPlatform();
    int status = 0;
    try {
        status = command->Run(*commandValues, out, err);
    } catch (const CommandFailure& failure) {
        // What the command has already written goes out before the message, so the two appear in
        // order when both streams reach the same terminal.
        out.flush();
        PrintFailure(err, failure);
        // A command's failure brings its own status, while one from the platform layer below gives
        // 2.
        status = failure.Status;
    } catch (const platform::Failure& failure) {
        out.flush();
        PrintFailure(err, FailureText(failure));
        status = 2;
    }
    // A full disk or a closed pipe behind standard output is a failure, never a
    // truncated text and success.
    if (!out.flush()) {
        // Clears any earlier error state on the stream, which would otherwise swallow the message.
        err.clear();
        PrintFailure(err, i18n::TextUtf8("Impossibile scrivere sull'uscita standard."));
        status = 2;
    }
    // If the error stream fails as well, the exit status is the only way left to report it.
    if (!err.flush()) status = 2;
    return status;
}

}  // namespace commands
