// --csv FOLDER DIR and --json FOLDER [FILE]: the list for spreadsheets and scripts, with
// the field names of the dump.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>

#include "commands/commands.h"
#include "commands/dump_format.h"
#include "commands/list_image.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/checksum.h"

namespace commands {
namespace {

// RFC 4180: a field with a comma, a quote or a line break goes between quotes, its
// quotes doubled; records end with CR LF.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += CsvField(fields[i]);
    }
    return out + "\r\n";
}

// A byte order mark first: without it the best-known spreadsheet takes the file for its
// own code page and garbles the accented names.
constexpr const char* Utf8Mark = "\xEF\xBB\xBF";

std::string RecordTable(const ShipListData& list, RecordKind kind) {
    std::vector<std::string> header = {"number"};
    for (const RecordField& field : RecordFields(kind)) header.emplace_back(field.Key);
    std::string out = Utf8Mark + CsvRow(header);
    for (int item = 1; item <= RecordCount(kind); ++item) {
        const uint8_t* record = RecordData(list, kind, item);
        std::vector<std::string> row = {std::to_string(item)};
        for (const RecordField& field : RecordFields(kind))
            row.push_back(field.Kind == FieldKind::Name ? NameText(record, field)
                                                        : std::to_string(FieldValue(field, record)));
        out += CsvRow(row);
    }
    return out;
}

std::string AssignmentTable(const ShipListData& list) {
    std::vector<std::string> header = {"race", "name"};
    for (int slot = 1; slot <= SlotCount; ++slot) header.push_back("slot_" + std::to_string(slot));
    std::string out = Utf8Mark + CsvRow(header);
    for (int race = 1; race <= RaceCount; ++race) {
        std::vector<std::string> row = {std::to_string(race),
                                        platform::Cp437ToUtf8(list.RaceNames[static_cast<size_t>(race)])};
        for (int slot = 1; slot <= SlotCount; ++slot) row.push_back(std::to_string(list.Assignment(race, slot)));
        out += CsvRow(row);
    }
    return out;
}

using Json = nlohmann::ordered_json;

Json BytesJson(const uint8_t* bytes, std::size_t count) { return Json(std::vector<int>(bytes, bytes + count)); }

Json RecordsJson(const ShipListData& list, RecordKind kind) {
    Json items = Json::array();
    for (int item = 1; item <= RecordCount(kind); ++item) {
        const uint8_t* record = RecordData(list, kind, item);
        Json object;
        object["number"] = item;
        for (const RecordField& field : RecordFields(kind)) {
            if (field.Kind == FieldKind::Name)
                object[std::string(field.Key)] = NameText(record, field);
            else
                object[std::string(field.Key)] = FieldValue(field, record);
        }
        items.push_back(std::move(object));
    }
    return items;
}

void AddRecords(const ListImage& image, Json& document) {
    for (const RecordKind kind : RecordKinds) document[std::string(RecordPlural(kind))] = RecordsJson(image.List, kind);
}

void AddRaces(const ListImage& image, Json& document) {
    Json races = Json::array();
    for (int race = 1; race <= RaceCount; ++race) {
        Json object;
        object["number"] = race;
        object["name"] = platform::Cp437ToUtf8(image.List.RaceNames[static_cast<size_t>(race)]);
        Json slots = Json::array();
        for (int slot = 1; slot <= SlotCount; ++slot) slots.push_back(image.List.Assignment(race, slot));
        object["slots"] = std::move(slots);
        races.push_back(std::move(object));
    }
    document["races"] = std::move(races);
}

void AddFiles(const ListImage& image, Json& document) {
    Json files;
    for (int file = 0; file < ListFileCount; ++file) {
        Json object;
        const FileShape& shape = image.Files[static_cast<size_t>(file)];
        object["length"] = shape.Length;
        if (file == EngSpecFile) object["filler"] = BytesJson(image.List.EngineFiller.data(), image.List.EngineFiller.size());
        if (file == TorpSpecFile)
            object["filler"] = BytesJson(image.List.TorpedoFiller.data(), image.List.TorpedoFiller.size());
        object["tail"] = BytesJson(shape.Tail.data(), shape.Tail.size());
        files[ShipListFileNames[static_cast<size_t>(file)]] = std::move(object);
    }
    document["files"] = std::move(files);
    document["checksum"] = {{"sum", image.List.Checksum}, {"expected", ExpectedChecksum}};
}

using JsonSection = void (*)(const ListImage& image, Json& document);

// The parts of the document, in order. Another source of facts about the folder (a
// host's own files) adds its function here.
// A PHost game's hull functions: for each hull the instances some player has, with PHost's
// id and name, the target (hull: follows the owner; ship: given to new ships the players
// build), the players and the experience levels; and the faults of the file. Nothing for
// a HOST game.
void AddHullFunctions(const ListImage& image, Json& document) {
    const HullFunctionState& state = image.HullFunctions;
    if (!state.PhostGame) return;
    Json section;
    section["file"] = NameInFolder(state.Source.FileName);
    Json hulls = Json::array();
    for (int hull = 1; hull <= HullCount; ++hull) {
        Json functions = Json::array();
        for (const HullFunctionGrant& grant : ShownHullFunctions(state, hull)) {
            Json object;
            object["id"] = grant.Function;
            const BasicHullFunction* basic = FindBasicHullFunction(grant.Function);
            object["name"] = basic != nullptr ? Json(std::string(basic->Name)) : Json(nullptr);
            object["target"] = grant.ShipTarget ? "ship" : "hull";
            Json players = Json::array(), levels = Json::array();
            for (int p = 1; p <= RaceCount; ++p)
                if ((grant.Players >> p) & 1) players.push_back(p);
            for (int level = 0; level <= MaxExperienceLevel; ++level)
                if ((grant.Levels >> level) & 1) levels.push_back(level);
            object["players"] = std::move(players);
            object["levels"] = std::move(levels);
            functions.push_back(std::move(object));
        }
        hulls.push_back(Json{{"number", hull}, {"functions", std::move(functions)}});
    }
    section["hulls"] = std::move(hulls);
    Json errors = Json::array();
    for (const HullFunctionError& error : state.Errors)
        errors.push_back(Json{{"line", error.Line}, {"message", error.Fault}});
    section["errors"] = std::move(errors);
    document["hull_functions"] = std::move(section);
}

constexpr JsonSection JsonSections[] = {AddRecords, AddRaces, AddFiles, AddHullFunctions};

}  // namespace

int CsvCommand(const Arguments& arguments, std::ostream&, std::ostream&) {
    const ListImage image = LoadFolder(arguments.at(0));
    // All five tables or none: written beside their names, renamed into place together.
    std::vector<platform::FileContent> files;
    const auto add = [&files](const std::string& name, const std::string& text) {
        files.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
    };
    for (const RecordKind kind : RecordKinds) add(std::string(RecordPlural(kind)) + ".csv", RecordTable(image.List, kind));
    add("truehull.csv", AssignmentTable(image.List));
    WriteOutputs(arguments.at(1), files, arguments.at(0));
    return 0;
}

int JsonCommand(const Arguments& arguments, std::ostream& out, std::ostream&) {
    const ListImage image = LoadFolder(arguments.at(0));
    Json document;
    document["format"] = "kyrel98-ship-list";
    document["version"] = DumpFormatVersion;
    for (const JsonSection section : JsonSections) section(image, document);
    WriteOutput(arguments.size() > 1 ? arguments[1] : std::string(), document.dump(2) + "\n", out, arguments.at(0));
    return 0;
}

}  // namespace commands
