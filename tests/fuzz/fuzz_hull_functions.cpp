// hullfunc.txt (and the same bytes as a shiplist.txt) of any size and content.
//
// Properties: reading never fails on the contents and the folder is a PHost game; the
// statements are the file's lines, in order, each with its text exactly as in the file;
// every fault has a line of the file; every function instance has players and levels
// within their ranges, and no hull holds the same instance twice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "shiplist/hull_function_writer.h"
#include "shiplist/hull_functions.h"

namespace {

fuzz::Bytes Text(std::string_view text) { return fuzz::Bytes(text.begin(), text.end()); }

// The lines of source put back where they came from, line ends skipped over.
bool LinesAreTheFile(const HullFunctionSource& source, std::string_view bytes) {
    std::size_t at = 0;
    int line = 0;
    for (const HullFunctionStatement& statement : source.Statements()) {
        if (statement.Line != ++line) return false;
        if (bytes.substr(at, statement.Text.size()) != statement.Text) return false;
        at += statement.Text.size();
        if (at < bytes.size() && bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] == '\n')) ++at;
        if (at < bytes.size()) {
            if (bytes[at] != '\n') return false;
            ++at;
        }
    }
    return at == bytes.size();
}

void CheckTable(const HullFunctionSource& source, const HullFunctionTable& hulls,
                const std::vector<HullFunctionError>& errors) {
    const int lines = static_cast<int>(source.Statements().size());
    for (const HullFunctionError& error : errors) FUZZ_CHECK(error.Line >= 1 && error.Line <= lines);
    FUZZ_CHECK(hulls[0].empty());
    for (const auto& grants : hulls)
        for (std::size_t i = 0; i < grants.size(); ++i) {
            const HullFunctionGrant& g = grants[i];
            FUZZ_CHECK((g.Players & ~AllPlayers) == 0 && (g.Removed & ~AllPlayers) == 0);
            FUZZ_CHECK((g.Players & g.Removed) == 0);
            FUZZ_CHECK(g.Levels != 0 && (g.Levels & ~AllLevels) == 0);
            FUZZ_CHECK(g.Function >= 0 && g.Function <= 32767);
            for (std::size_t j = i + 1; j < grants.size(); ++j)
                FUZZ_CHECK(!(grants[j].Function == g.Function && grants[j].Levels == g.Levels &&
                             grants[j].ShipTarget == g.ShipTarget));
        }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeeds({
        {"example", Text("# PHost's own example\nInitialize = Default\nHull = 15, 16\nFunction = Hyperdrive\n"
                         "RacesAllowed = - +10\nHull = 17\nFunction = Cloak\nLevel = 2\nRacesAllowed = +\n"
                         "AssignTo = Ship\nHull = 15-17\nFunction = PlanetImmunity\nPlayersAllowed = 4\n"
                         "AssignTo = Hull\n")},
        {"names", Text("init = c\r\nHull = hull 1, 3 - 5, 100-, *\r\nFunc = chunnel\r\nr = 3 + 4 -\r\n")},
        {"sections", Text("% PHost\nX = 1\n% hullfunc\nHull = 2\nFunction = 16 (Cloak)\nLevel = 0-1\n"
                          "PlayersAllowed = 12\n%other\nno statement\n")},
        {"faults", Text("Hull = 0, 106, 9-7, nothing\nFunction = Warp\nLevel = 11\nRacesAllowed = x\n=\n")},
        {"empty", {}},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::FreshState();
    for (int hull = 1; hull <= HullCount; ++hull) ShipList.Hulls[hull].SetName("HULL " + std::to_string(hull));
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    fuzz::RemoveFolderFile("SHIPLIST.TXT");
    fuzz::WriteFolderFile("HULLFUNC.TXT", data, size);
    ReadHullFunctions();
    FUZZ_CHECK(HullFunctions.PhostGame);
    FUZZ_CHECK(LinesAreTheFile(HullFunctions.Source, bytes));
    CheckTable(HullFunctions.Source, HullFunctions.Hulls, HullFunctions.Errors);
    for (int hull = 0; hull <= HullCount + 1; ++hull)
        for (const ShownHullFunction& g : ShownHullFunctions(hull)) FUZZ_CHECK(g.Players != 0 || g.Removed != 0 || g.Effective != 0);

    // The same bytes as a shiplist.txt, where only the hullfunc section counts.
    const HullFunctionSource source = ParseHullFunctionText(bytes, "SHIPLIST.TXT", false);
    FUZZ_CHECK(LinesAreTheFile(source, bytes));
    HullFunctionTable hulls;
    std::vector<HullFunctionError> errors;
    EvaluateHullFunctions(source, hulls, errors);
    CheckTable(source, hulls, errors);

    // Written back with hull 1's functions replaced by one cloak and the first function of
    // the next hull that has one gone: the writer's text reads back as those functions, or
    // it says why it cannot.
    HullFunctionTable wanted = HullFunctions.Hulls;
    wanted[1] = {{16, AllLevels, false, 0x0008, static_cast<uint16_t>(AllPlayers & ~0x0008)}};
    for (int hull = 2; hull <= HullCount; ++hull)
        if (!wanted[static_cast<std::size_t>(hull)].empty()) {
            wanted[static_cast<std::size_t>(hull)].erase(wanted[static_cast<std::size_t>(hull)].begin());
            break;
        }
    const HullFunctionWriting writing = WriteHullFunctionText(HullFunctions.Source, wanted, ShipList.Hulls);
    if (writing.Fault.empty()) {
        FUZZ_CHECK(SameHullFunctions(ParseHullFunctionText(writing.Text, "HULLFUNC.TXT", true), wanted, ShipList.Hulls));
    }

    // The same after hulls were renamed in the editor (one away from its name, one onto
    // another's): the Hull lines that now mean other hulls are given the numbers they meant.
    HullRecords renamed = ShipList.Hulls;
    renamed[2].SetName("RENAMED");
    renamed[5].SetName("HULL 1");
    const HullFunctionWriting again = WriteHullFunctionText(HullFunctions.Source, wanted, renamed, &ShipList.Hulls);
    if (again.Fault.empty() && again.Changed) {
        FUZZ_CHECK(SameHullFunctions(ParseHullFunctionText(again.Text, "HULLFUNC.TXT", true), wanted, renamed));
    }
    return 0;
}
