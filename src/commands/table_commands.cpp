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
    // Plain text goes out unquoted. Otherwise the loop doubles each quote: the text 5", long
    // becomes "5"", long".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Commas go between fields only, so two fields give one comma, and an empty list gives just the
// line end.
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

// Header and rows walk the same RecordFields(kind) in the same order, with the item number put
// before both. That keeps each value under its own key; a column added to one must be added to the
// other.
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
    std::vector<std::string> header = {"race", "full_name", "name", "adjective"};
    for (int slot = 1; slot <= SlotCount; ++slot) header.push_back("slot_" + std::to_string(slot));
    std::string out = Utf8Mark + CsvRow(header);
    for (int race = 1; race <= RaceCount; ++race) {
        std::vector<std::string> row = {std::to_string(race),
                                        platform::Cp437ToUtf8(list.RaceFullNames[static_cast<size_t>(race)]),
                                        platform::Cp437ToUtf8(list.RaceNames[static_cast<size_t>(race)]),
                                        platform::Cp437ToUtf8(list.RaceAdjectives[static_cast<size_t>(race)])};
        for (int slot = 1; slot <= SlotCount; ++slot) row.push_back(std::to_string(list.Assignment(race, slot)));
        out += CsvRow(row);
    }
    return out;
}

using Json = nlohmann::ordered_json;

// Stands for a file's tail in the document until it is written (an escaped control
// character, which no name or text of the list can hold as it is).
constexpr const char* TailMark = "\x01tail ";

// Widened to int so that the bytes are written as a plain array of numbers: the bytes 01 FF give
// [1, 255]. A count of zero gives an empty array, not null.
Json BytesJson(const uint8_t* bytes, std::size_t count) { return Json(std::vector<int>(bytes, bytes + count)); }

// The ordered JSON type keeps keys as they are inserted, so "number" comes first and the fields
// follow in record order. Names are written as text and the other fields as numbers.
Json RecordsJson(const ShipListData& list, RecordKind kind) {
    // Made an array at once: a default Json is null, and would stay so if nothing were appended.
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

// The keys are the same plural names that CsvCommand uses for its file names.
void AddRecords(const ListImage& image, Json& document) {
    for (const RecordKind kind : RecordKinds) document[std::string(RecordPlural(kind))] = RecordsJson(image.List, kind);
}

void AddRaces(const ListImage& image, Json& document) {
    Json races = Json::array();
    for (int race = 1; race <= RaceCount; ++race) {
        Json object;
        object["number"] = race;
        object["full_name"] = platform::Cp437ToUtf8(image.List.RaceFullNames[static_cast<size_t>(race)]);
        object["name"] = platform::Cp437ToUtf8(image.List.RaceNames[static_cast<size_t>(race)]);
        object["adjective"] = platform::Cp437ToUtf8(image.List.RaceAdjectives[static_cast<size_t>(race)]);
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
        // A mark in place of the tail, which may be megabytes: WriteJson writes its bytes.
        object["tail"] = std::string(TailMark) + std::to_string(file);
        files[ShipListFileNames[static_cast<size_t>(file)]] = std::move(object);
    }
    document["files"] = std::move(files);
    document["checksum"] = {{"sum", image.List.Checksum}, {"expected", ExpectedChecksum}};
}

using JsonSection = void (*)(const ListImage& image, Json& document);

// Writes text with each tail mark replaced by the array of the tail's bytes, laid out as
// the rest of the document (one value a line, two blanks more than the key's line), in
// pieces: a long tail is never held as text whole.
void WriteJson(const ListImage& image, const std::string& text, const platform::OutputWriter& write) {
    const std::string quotedMark = "\"\\u0001tail ";
    // The marks come in file order, before anything taken from a file's text (the names
    // of the records and races before them have no raw control characters).
    std::size_t at = 0;
    for (int file = 0; file < ListFileCount; ++file) {
        const std::string mark = quotedMark + std::to_string(file) + "\"";
        const std::size_t found = text.find(mark, at);
        if (found == std::string::npos) break;
        const std::size_t lineStart = text.rfind('\n', found) + 1;
        const std::size_t indent = text.find_first_not_of(' ', lineStart) - lineStart;
        write(std::string_view(text).substr(at, found - at));
        const std::vector<uint8_t>& tail = image.Files[static_cast<std::size_t>(file)].Tail;
        if (tail.empty()) {
            write("[]");
        } else {
            const std::string inner(indent + 2, ' ');
            std::string piece = "[\n";
            for (std::size_t i = 0; i < tail.size(); ++i) {
                piece += inner;
                piece += std::to_string(tail[i]);
                piece += i + 1 < tail.size() ? ",\n" : "\n";
                if (piece.size() >= (1 << 16)) {
                    write(piece);
                    piece.clear();
                }
            }
            piece += std::string(indent, ' ') + "]";
            write(piece);
        }
        at = found + mark.size();
    }
    write(std::string_view(text).substr(at));
}

// The parts of the document, in order. Another source of facts about the folder (a
// host's own files) adds its function here.
// A PHost game's hull functions: for each hull the instances some player has, with PHost's
// id and name, the target (hull: follows the owner; ship: given to new ships the players
// build), the players who have it (players: by the file and the configuration, added and
// removed: by the file alone), whether PHost's configuration adds to it, and the
// experience levels; where the configuration came from; and the faults of the files.
// Nothing for a HOST game.
void AddHullFunctions(const ListImage& image, Json& document) {
    const HullFunctionState& state = image.HullFunctions;
    if (!state.PhostGame) return;
    Json section;
    section["file"] = NameInFolder(state.Source.FileName);
    // The configuration the players are worked out with: the folder's pconfig.src, or
    // PHost's defaults.
    section["configuration"] = state.Config.Present ? Json(NameInFolder(state.Config.FileName)) : Json(nullptr);
    Json hulls = Json::array();
    for (int hull = 1; hull <= HullCount; ++hull) {
        Json functions = Json::array();
        for (const ShownHullFunction& grant : ShownHullFunctions(state, image.List.Hulls, hull)) {
            Json object;
            object["id"] = grant.Function;
            const BasicHullFunction* basic = FindBasicHullFunction(grant.Function);
            object["name"] = basic != nullptr ? Json(std::string(basic->Name)) : Json(nullptr);
            object["target"] = grant.ShipTarget ? "ship" : "hull";
            const auto playerList = [](uint16_t set) {
                Json list = Json::array();
                for (int p = 1; p <= RaceCount; ++p)
                    if ((set >> p) & 1) list.push_back(p);
                return list;
            };
            Json levels = Json::array();
            for (int level = 0; level <= MaxExperienceLevel; ++level)
                if ((grant.Levels >> level) & 1) levels.push_back(level);
            object["players"] = playerList(grant.Effective);
            object["added"] = playerList(grant.Players);
            object["removed"] = playerList(grant.Removed);
            object["config_dependent"] = grant.ConfigDependent;
            object["levels"] = std::move(levels);
            functions.push_back(std::move(object));
        }
        hulls.push_back(Json{{"number", hull}, {"functions", std::move(functions)}});
    }
    section["hulls"] = std::move(hulls);
    Json errors = Json::array();
    for (const HullFunctionError& error : state.Errors)
        errors.push_back(Json{{"line", error.Line}, {"message", error.Fault}});
    for (const PhostConfigFault& fault : state.Config.Faults)
        errors.push_back(Json{{"file", NameInFolder(fault.File)}, {"line", fault.Line}, {"message", fault.Fault}});
    section["errors"] = std::move(errors);
    document["hull_functions"] = std::move(section);
}

// The order here is the order of the keys in the output, after "format" and "version". A section
// with nothing to say may leave the document as it is.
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
    const std::string text = document.dump(2) + "\n";
    WriteOutput(arguments.size() > 1 ? arguments[1] : std::string(),
                platform::OutputContent([&](const platform::OutputWriter& write) { WriteJson(image, text, write); }), out,
                arguments.at(0));
    return 0;
}

}  // namespace commands
