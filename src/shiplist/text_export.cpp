// The text export: one block of lines per hull, in code page 437 with CR LF line ends.
// Its labels and ability lines are Italian whatever the interface language: the export
// is a file format that other programs read. Only the dialog around it (the editor's
// export box) is translated.
#include "shiplist/text_export.h"

#include <algorithm>
#include <array>

#include "platform/platform.h"
#include "platform/transaction.h"
#include "shiplist/file_handle.h"
#include "shiplist/hull_functions.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"

namespace {

const std::string Separator(62, '-');

// A number as the user reads it: a blank before zero or more, "-" before a negative.
std::string NumberText(int32_t value) { return (value >= 0 ? " " : "") + std::to_string(value); }

std::string Padded(std::string label, std::size_t width) {
    if (label.size() < width) label.append(width - label.size(), ' ');
    return label;
}

// The values of a block start in column 24 (25 on the first line, whose label is wider).
std::string Row(const char* label, int32_t value, const char* unit = "") {
    return Padded(label, 23) + NumberText(value) + unit;
}

// The players of a set as the export names them: "tutte le razze", or "razze 1, 3".
std::string PlayersText(uint16_t players) {
    if ((players & AllPlayers) == AllPlayers) return "tutte le razze";
    std::string list;
    for (int p = 1; p <= RaceCount; ++p)
        if ((players >> p) & 1) list += (list.empty() ? "" : ", ") + std::to_string(p);
    return list.empty() ? "nessuna razza" : "razze " + list;
}

// A PHost function of a hull as one line: its Italian name, its levels, and who has it
// (for one that depends on the configuration and no pconfig.src, what the file adds and
// takes away).
std::string FunctionLine(const ShownHullFunction& f, bool configKnown) {
    const BasicHullFunction* basic = FindBasicHullFunction(f.Function);
    std::string text = basic != nullptr ? platform::Utf8ToCp437(basic->ItalianName) : "Funzione " + std::to_string(f.Function);
    if (f.Levels != AllLevels) {
        int first = 0, last = MaxExperienceLevel;
        while (first < MaxExperienceLevel && !(f.Levels & (1u << first))) ++first;
        while (last > first && !(f.Levels & (1u << last))) --last;
        text += last == MaxExperienceLevel ? ", dal livello " + std::to_string(first)
                                           : ", livelli da " + std::to_string(first) + " a " + std::to_string(last);
    }
    if (f.ConfigDependent && !configKnown) {
        text += " (dipende dalla configurazione";
        if ((f.Players & AllPlayers) != 0) text += "; aggiunta a: " + PlayersText(f.Players);
        if ((f.Removed & AllPlayers) != 0) text += "; tolta a: " + PlayersText(f.Removed);
        return text + ")";
    }
    return text + (f.ShipTarget ? " (alle navi nuove di: " : " (") + PlayersText(f.Effective) + ")";
}

void AppendHullBlock(std::vector<std::string>& lines, int hullNumber) {
    const HullRecord& hull = ShipList.Hulls[hullNumber];
    // The name as stored, all 30 bytes, so that the hull numbers line up.
    lines.push_back(Padded("Scafo:", 24) + hull.Name() + "  n\xF8" + NumberText(hullNumber));
    lines.push_back(Row("Tecnologia:", hull.TechLevel()));
    lines.push_back(Row("Immagine associata:", hull.PictureNumber()));
    lines.push_back(Row("Numero di motori:", hull.EngineCount()));
    lines.push_back(Row("Massa dello scafo:", hull.Mass(), " KTs"));
    lines.push_back(Row("Capacit\x85 di carico:", hull.Cargo(), " KTs"));
    lines.push_back(Row("Riserva di carburante:", hull.FuelTank(), " KTs"));
    lines.push_back(Row("Equipaggio:", hull.Crew()));
    lines.push_back(Row("Armi a raggi:", hull.MaxBeams(), " Max"));
    lines.push_back(Row("Rampe di lancio:", hull.FighterBays(), " Max"));
    lines.push_back(Row("Tubi lancia-siluri:", hull.MaxLaunchers(), " Max"));
    lines.push_back(Row("Tritanio:", hull.Tritanium(), " KTs"));
    lines.push_back(Row("Duranio:", hull.Duranium(), " KTs"));
    lines.push_back(Row("Molibdeno:", hull.Molybdenum(), " KTs"));
    lines.push_back(Row("Costo:", hull.Cost(), " MCs"));
    // A PHost game lists the hull's functions in place of the host 3.22 abilities.
    if (HullFunctions.PhostGame) {
        for (const ShownHullFunction& function : ShownHullFunctions(hullNumber))
            lines.push_back(Padded("Funzione PHost:", 24) + FunctionLine(function, HullFunctions.Config.Present));
    } else {
        for (const HullAbility& ability : HullAbilities(hullNumber))
            lines.push_back(Padded("Abilit\x85 speciale:", 24) + platform::Utf8ToCp437(ability.Text));
    }
    lines.push_back(Separator);
}

std::vector<std::string> HeaderLines() { return {"Kyrel 98 ver. 2.00.008", Separator}; }

}  // namespace

// Files of the game besides the five of the list that a text must never replace.
const std::array<const char*, 3> OtherGameFileNames = {"RACE.NM", "HCONFIG.HST", "RESOURCE.PLN"};

bool IsGameFileName(const std::string& dosName) {
    std::string upper = dosName;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const auto is = [&](const auto& name) { return upper == name; };
    return std::any_of(ShipListFileNames.begin(), ShipListFileNames.end(), is) ||
           std::any_of(OtherGameFileNames.begin(), OtherGameFileNames.end(), is);
}

std::vector<std::string> ExportLines() {
    std::vector<std::string> lines = HeaderLines();
    for (int hull = 1; hull <= HullCount; ++hull) AppendHullBlock(lines, hull);
    return lines;
}

// The lines are gathered in one buffer and written with one call: a write of its own
// for each of the 1700 lines cost six times a plain copy of the file's bytes. The file
// is replaced whole (platform::WriteOutputFile), never left half-written.
void WriteExportFile(const std::string& fileName, const ProgressReport& progress) {
    std::string text;
    text.reserve(64 * 1024);
    const auto append = [&text](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            text += line;
            text += "\r\n";
        }
    };
    append(HeaderLines());
    std::vector<std::string> block;
    for (int hull = 1; hull <= HullCount; ++hull) {
        if (progress) progress(hull, HullCount);
        block.clear();
        AppendHullBlock(block, hull);
        append(block);
    }
    platform::WriteOutputFile(fileName, text);
}
