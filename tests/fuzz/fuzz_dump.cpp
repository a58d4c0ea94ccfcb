// The dump reader on any text.
//
// Properties: reading never fails or crashes, whatever the bytes; every error names a
// line of the text; a dump read without errors writes out as a text that reads back to
// the same text, and gives the five files at most their size plus their tail.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/dump_format.h"
#include "fuzz_support.h"

namespace {

fuzz::Bytes AsBytes(const std::string& text) { return fuzz::Bytes(text.begin(), text.end()); }

commands::ListImage PatternImage() {
    ShipListFiles files;
    for (int file = 0; file < ListFileCount; ++file)
        files.ListFiles[file] = fuzz::Pattern(ListFileSizes[file] + static_cast<std::size_t>(file), static_cast<uint8_t>(file));
    files.ListFiles[BeamSpecFile].resize(100);
    return commands::ImageFromFiles(files);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string whole = commands::DumpText(PatternImage());
    commands::ListImage phost = PatternImage();
    phost.HullFunctionFileName = "hullfunc.txt";
    phost.HullFunctions = HullFunctionsFromText("# x\r\nHull = 3\r\nFunction = Cloak\n\tRacesAllowed = +3", "HULLFUNC.TXT",
                                                phost.List.Hulls);
    const std::string withFunctions = commands::DumpText(phost);
    fuzz::WriteSeeds({
        {"whole-dump", AsBytes(whole)},
        {"first-hull", AsBytes(whole.substr(0, whole.find("[hull 2]")))},
        {"races-and-files", AsBytes("kyrel98_dump = 1\n" + whole.substr(whole.find("[race 1]")))},
        {"hull-functions", AsBytes("kyrel98_dump = 2\n" + withFunctions.substr(withFunctions.find("[hullfunc]")))},
        {"whole-with-functions", AsBytes(withFunctions)},
        {"odd-lines", AsBytes("kyrel98_dump = 1\r\n[hull 1] # c\r\nname = \"\\x00\\\"\\\\\xC3\xA0\" # x\n"
                              "[hull 0]\ncargo = +5\n[file ENGSPEC.DAT]\nfiller = 0 1 2\ntail = zz\n[nonsense\n=")},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const commands::DumpReading reading = commands::ReadDump(text);
    int lines = 1;
    for (const char c : text) lines += c == '\n';
    for (const commands::DumpError& error : reading.Errors) FUZZ_CHECK(error.Line >= 1 && error.Line <= lines);
    if (!reading.Errors.empty()) return 0;

    const std::string again = commands::DumpText(reading.Image);
    const commands::DumpReading second = commands::ReadDump(again);
    FUZZ_CHECK(second.Errors.empty());
    FUZZ_CHECK(commands::DumpText(second.Image) == again);
    const ListFileBytes files = commands::FilesFromImage(reading.Image);
    for (int file = 0; file < ListFileCount; ++file)
        FUZZ_CHECK(files[file].size() <= ListFileSizes[file] + reading.Image.Files[file].Tail.size());
    return 0;
}
