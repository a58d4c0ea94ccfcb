// --dump and --build: the text form of a list and the five files back from it, byte for
// byte, on the sample and on lists with odd values; a dump that is not right is told
// line by line and nothing is written.
#include <gtest/gtest.h>

#include <functional>

#include "command_support.h"
#include "commands/dump_format.h"

namespace {

using namespace support;

// Change edits the list before it is encoded, and Shape edits the encoded bytes afterwards. So a
// figure belongs in Change, while a file length that no list can express belongs in Shape.
struct OddList {
    const char* Name;
    std::function<void(commands::ListImage&)> Change;
    // Bytes of the files after the list is encoded: a short file is cut, a tail added.
    std::function<void(ListFileBytes&)> Shape = nullptr;
};

// The string_view carries its length, so a name with a NUL byte inside arrives whole. Bytes are
// given in code page 437, not UTF-8.
void SetHullName(ShipListData& list, int hull, std::string_view cp437) { list.Hulls[hull].SetName(cp437); }

// Name becomes part of the test's name, so it has only letters and must be unique here.
const OddList OddLists[] = {
    {"Sample", [](commands::ListImage&) {}},
    {"NegativeFiguresAndReservedWords",
     [](commands::ListImage& image) {
         ShipListData& list = image.List;
         list.Hulls[5].SetCargo(-1);
         list.Hulls[6].SetReserved(-32768);
         list.Hulls[7].SetReserved(12345);
         list.Hulls[8].SetCost(32767);
         // Written as a subtraction because 2147483648 does not fit in an int, so the smallest int
         // has no plain literal.
         list.Engines[2].SetFuelUse(9, -2147483647 - 1);
         list.Engines[3].SetFuelUse(1, 2147483647);
         list.Beams[4].SetKillPower(-300);
         list.Assignment(3, 4) = -7;
         list.Assignment(4, 20) = 300;
     }},
    {"NamesWithAccentsQuotesAndControlBytes",
     [](commands::ListImage& image) {
         ShipListData& list = image.List;
         SetHullName(list, 1, "NAVE \x85 PI\x97 \x8A\x82");      // à ù è é
         SetHullName(list, 2, "QUOTE \" AND \\ BACKSLASH");
         SetHullName(list, 3, std::string("NUL\0MID", 7));
         // The blank after \xFF is needed: a hex escape takes all the hex digits that follow, and
         // the C of CONTROL is one.
         SetHullName(list, 4, "\x01\x09\x7F\xFF CONTROL");
         SetHullName(list, 5, " LEADING BLANK");
         // The longest name a hull can have: 30 characters, with no room for padding. One more is
         // refused, as NameTooLong below shows.
         SetHullName(list, 6, "EXACTLY THIRTY CHARACTERS LONG");
         list.Engines[1].SetName("Motore \xA4\xE1\xF8");              // ñ ß °
         list.Beams[1].SetName("");
         // Both the mark that starts a comment in a dump and the equals sign after a key must lose
         // their meaning inside quotes.
         list.Torpedoes[1].SetName("# not a comment =");
     }},
    {"TailsBeyondTheFiles", [](commands::ListImage&) {},
     [](ListFileBytes& files) {
         // The tails have different lengths (37 bytes for the first file, 38 for the next) and
         // different contents, so a tail given back to the wrong file shows. The cast keeps the
         // low eight bits.
         for (int file = 0; file < ListFileCount; ++file)
             for (int i = 0; i < 37 + file; ++i) files[file].push_back(static_cast<uint8_t>(i * 7 + file));
     }},
    {"ShortFiles",
     [](commands::ListImage& image) {
         // Zeros where the files end, as a short file reads.
         ShipListData& list = image.List;
         // The list must hold the same zeros that a reader finds past the cut. CorrectFiller
         // counts this list, and if the lost figures were still in it the filler would not fit the
         // files, and the build would change it.
         for (int hull = 100; hull <= HullCount; ++hull) list.Hulls[hull] = HullRecord{};
         list.Beams[10] = BeamRecord{};
         for (int race = 1; race <= RaceCount; ++race)
             for (int slot = 1; slot <= SlotCount; ++slot) list.Assignment(race, slot) = 0;
         list.Assignment(1, 1) = 3;
         list.Assignment(1, 4) = 9;
     },
     [](ListFileBytes& files) {
         files[TrueHullFile].resize(7);
         // Cuts inside a record, not between two: 99 whole hulls of 60 bytes and ten bytes of hull
         // 100. The beams below end the same way, with nine whole records of 36 bytes and five
         // bytes of beam 10.
         files[HullSpecFile].resize(99 * 60 + 10);
         files[BeamSpecFile].resize(9 * 36 + 5);
     }},
    {"EmptyFiles",
     [](commands::ListImage& image) {
         image.List = ShipListData{};
         // The fresh list has no race names either, so they are taken from the sample again.
         image.List.RaceNames = SampleImage().List.RaceNames;
     },
     [](ListFileBytes& files) {
         // Every figure then reads as zero, so only what the dump says about the file lengths can
         // bring back empty files instead of full ones of zeros.
         for (auto& file : files) file.clear();
     }},
};

class RoundTrip : public testing::TestWithParam<OddList> {};

// Encodes the changed list, writes it, dumps it to a text file, builds a second folder from that
// text, and compares the bytes of the two folders. A second dump then shows that the text is
// stable too.
TEST_P(RoundTrip, BuildOfADumpGivesTheFilesBackByteForByte) {
    TempFolder temp;
    commands::ListImage image = SampleImage();
    GetParam().Change(image);
    // Must come after Change, since new figures move the checksum. A build corrects a filler that
    // misses the total, so with a stale one the rebuilt bytes would differ from those written
    // here.
    CorrectFiller(image.List);
    ListFileBytes files = EncodeShipList(image.List);
    // Most rows leave Shape empty, and calling an empty std::function throws.
    if (GetParam().Shape) GetParam().Shape(files);
    WriteHostListFiles(temp.Path("list"), files);

    const RunResult dump = RunKyrel({"--dump", temp.Path("list"), temp.Path("list.txt")});
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    // Neither "new" nor "folder" exists yet, so this also shows that the build makes the folders
    // on the way.
    const RunResult build = RunKyrel({"--build", temp.Path("list.txt"), temp.Path("new/folder")});
    ASSERT_EQ(build.Status, 0) << build.Err;
    const ListFileBytes rebuilt = ReadHostListFiles(temp.Path("new/folder"));
    for (int file = 0; file < ListFileCount; ++file) EXPECT_EQ(rebuilt[file], files[file]) << ShipListFileNames[file];

    // The dump of the rebuilt list is the same text, and a dump to standard output too.
    const RunResult again = RunKyrel({"--dump", temp.Path("new/folder")});
    EXPECT_EQ(again.Out, ReadText(temp.Path("list.txt")));
}

// The last argument names a test after its row, so a failure reads as "ShortFiles" and not as an
// index.
INSTANTIATE_TEST_SUITE_P(Lists, RoundTrip, testing::ValuesIn(OddLists),
                         [](const testing::TestParamInfo<OddList>& param) { return std::string(param.param.Name); });

// Looks for pieces of the text with their line breaks, which pins a key to the start of its line
// and fixes which field follows which.
TEST(Dump, IsOneFieldALineInAStableOrderWithNamesInUtf8) {
    commands::ListImage image = SampleImage();
    // Byte 85 is à in code page 437. The dump must show it as the two UTF-8 bytes C3 A0.
    image.List.Hulls[1].SetName("CORAZZATA \x85");
    const std::string text = commands::DumpText(image);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // "# ".
    EXPECT_EQ(text.rfind("# ", 0), 0u);
    EXPECT_NE(text.find("\nkyrel98_dump = 2\n"), std::string::npos);
    EXPECT_NE(text.find("\n[hull 1]\nname = \"CORAZZATA \xC3\xA0\"\npicture = "), std::string::npos);
    EXPECT_NE(text.find("\n[engine 9]\n"), std::string::npos);
    EXPECT_NE(text.find("\nfuel_warp_9 = "), std::string::npos);
    // One search over four lines, so it holds only if full_name, name, adjective and slot_1 follow
    // each other directly in this order.
    EXPECT_NE(text.find("\n[race 11]\nfull_name = \"" + image.List.RaceFullNames[11] + "\"\nname = \"" +
                        image.List.RaceNames[11] + "\"\nadjective = \"" + image.List.RaceAdjectives[11] +
                        "\"\nslot_1 = "),
              std::string::npos);
    EXPECT_NE(text.find("\n[file TORPSPEC.DAT]\nfiller = "), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The last item of a kind must stand before the first of the next kind. The closing bracket
    // matters in these searches: "[race 1" would also match "[race 10]".
    EXPECT_LT(text.find("[hull 105]"), text.find("[engine 1]"));
    EXPECT_LT(text.find("[engine 9]"), text.find("[beam 1]"));
    EXPECT_LT(text.find("[beam 10]"), text.find("[torpedo 1]"));
    EXPECT_LT(text.find("[torpedo 10]"), text.find("[race 1]"));
}

// Changes the first match only. A missing text is a test failure, so a row whose text has left the
// sample does not pass unnoticed with an unchanged dump.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

int LineOf(const std::string& text, const std::string& what) {
    const size_t at = text.find(what);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Break makes one fault in a good dump. Marker is searched for in the broken text, not in the
// original, so it has to be what Break leaves there.
struct BrokenDump {
    const char* Name;
    std::function<std::string(const std::string&)> Break;
    const char* Marker;   // the text on the line the error names ("" for none)
    const char* Message;  // a part of the message
};

// The faults lie just past a limit where there is one: 32768 for a 16-bit figure, 13 letters for
// an adjective of 12. Where a field is missing, the marker is the section's heading, as there is
// no line of its own to name. Int32TooLarge adds a "#" so that the old value becomes a comment.
const BrokenDump BrokenDumps[] = {
    {"UnknownKey", [](const std::string& t) { return Replace(t, "\ncrew = ", "\ncrews = "); }, "crews =", "crews"},
    {"MissingItem", [](const std::string& t) { return Replace(t, "[beam 3]", "# [beam 3]"); }, "", "[beam 3]"},
    {"MissingField", [](const std::string& t) { return Replace(t, "[hull 2]\nname = \"MEDIUM BULK TRANSPORT\"\n", "[hull 2]\n"); },
     "[hull 2]", "name"},
    {"Int16TooLarge", [](const std::string& t) { return Replace(t, "\ncargo = 70\n", "\ncargo = 32768\n"); },
     "cargo = 32768", "32768"},
    {"Int16TooSmall", [](const std::string& t) { return Replace(t, "\ncargo = 70\n", "\ncargo = -32769\n"); },
     "cargo = -32769", "-32769"},
    {"Int32TooLarge", [](const std::string& t) { return Replace(t, "\nfuel_warp_9 = ", "\nfuel_warp_9 = 2147483648 #"); },
     "fuel_warp_9 = 2147483648", "2147483648"},
    {"NotANumber", [](const std::string& t) { return Replace(t, "\ncargo = 70\n", "\ncargo = 7O\n"); }, "cargo = 7O", "7O"},
    {"TwoSigns", [](const std::string& t) { return Replace(t, "\ncargo = 70\n", "\ncargo = +-5\n"); }, "cargo = +-5", "+-5"},
    {"NameTooLong", [](const std::string& t) {
         // This name has 39 characters, and the message must tell the limit, 30.
         return Replace(t, "\"LIGHT CARGO HAULER\"", "\"LIGHT CARGO HAULER WITH A NAME TOO LONG\""); },
     "WITH A NAME TOO LONG", "30"},
    {"NameNotInCodePage437", [](const std::string& t) { return Replace(t, "\"LIGHT CARGO HAULER\"", "\"LIGHT \xE2\x82\xAC HAULER\""); },
     "HAULER\"", "\xE2\x82\xAC"},
    {"NameNotQuoted", [](const std::string& t) { return Replace(t, "\"LIGHT CARGO HAULER\"", "LIGHT CARGO HAULER"); },
     "name = LIGHT", "name"},
    {"SectionTwice", [](const std::string& t) { return t + "\n[hull 1]\n"; }, "", "[hull 1]"},
    {"ItemOutOfRange", [](const std::string& t) { return t + "\n[hull 106]\ncargo = 1\n"; }, "[hull 106]", "106"},
    {"FillerOfTheWrongLength", [](const std::string& t) { return Replace(t, "filler = ff ff ff ff\n", "filler = ff ff ff\n"); },
     "filler = ff ff ff\n", "ENGSPEC.DAT"},
    {"NoFormatLine", [](const std::string& t) { return Replace(t, "kyrel98_dump = 2\n", "\n"); }, "", "kyrel98_dump"},
    {"UnknownVersion", [](const std::string& t) { return Replace(t, "kyrel98_dump = 2\n", "kyrel98_dump = 3\n"); },
     "kyrel98_dump = 3", "3"},
    {"AdjectiveTooLong", [](const std::string& t) { return Replace(t, "adjective = \"Accord\"", "adjective = \"Accordionists\""); },
     "Accordionists", "12"},
    {"RaceNameNotInCodePage437", [](const std::string& t) { return Replace(t, "full_name = \"The Terran Accord\"",
                                                                          "full_name = \"The \xE2\x82\xAC Accord\""); },
     "Accord\"", "\xE2\x82\xAC"},
    {"RaceNameMissing", [](const std::string& t) { return Replace(t, "adjective = \"Saurian\"\n", ""); }, "[race 2]",
     "adjective"},
    {"HullFunctionFileOfAnotherName", [](const std::string& t) {
         // The new section goes in front of the file section, whose heading is put back, so the
         // file name in it is the only thing wrong.
         return Replace(t, "\n[file TRUEHULL.DAT]", "\n[hullfunc]\nfile = \"pconfig.src\"\nline = \"x\"\n\n[file TRUEHULL.DAT]"); },
     "file = \"pconfig.src\"", "pconfig.src"},
};

class BuildRefuses : public testing::TestWithParam<BrokenDump> {};

// Status 1 is for a dump that was read but is not right. Status 2, tested further down, is for
// files and folders that cannot be used.
TEST_P(BuildRefuses, ABrokenDumpWithItsLineAndWritesNothing) {
    TempFolder temp;
    const std::string text = GetParam().Break(commands::DumpText(SampleImage()));
    WriteText(temp.Path("broken.txt"), text);
    const RunResult build = RunKyrel({"--build", temp.Path("broken.txt"), temp.Path("out")});
    EXPECT_EQ(build.Status, 1);
    // Not even the folder may exist, so the whole dump has to be checked before the first write.
    EXPECT_FALSE(fs::exists(temp.Path("out")));
    // The line number is searched for with its colons, as in "broken.txt:57: ", so that 57 cannot
    // pass for 5 or 157. Without a marker only the file name and a colon are asked for.
    const std::string line = std::string(GetParam().Marker).empty()
                                 ? std::string(":")
                                 : ":" + std::to_string(LineOf(text, GetParam().Marker)) + ": ";
    EXPECT_NE(build.Err.find(temp.Path("broken.txt") + line), std::string::npos) << build.Err;
    EXPECT_NE(build.Err.find(GetParam().Message), std::string::npos) << build.Err;
}

INSTANTIATE_TEST_SUITE_P(Dumps, BuildRefuses, testing::ValuesIn(BrokenDumps),
                         [](const testing::TestParamInfo<BrokenDump>& param) { return std::string(param.param.Name); });

// A dump saved by an editor that starts UTF-8 files with a byte order mark reads as
// the same dump; "+5" is 5.
TEST(Build, TakesADumpWithAByteOrderMarkAndAPlusSign) {
    TempFolder temp;
    const std::string text = commands::DumpText(SampleImage());
    WriteText(temp.Path("plain.txt"), text);
    WriteText(temp.Path("marked.txt"), "\xEF\xBB\xBF" + Replace(text, "\ncargo = 70\n", "\ncargo = +70\n"));
    ASSERT_EQ(RunKyrel({"--build", temp.Path("plain.txt"), temp.Path("plain")}).Status, 0);
    const RunResult marked = RunKyrel({"--build", temp.Path("marked.txt"), temp.Path("marked")});
    ASSERT_EQ(marked.Status, 0) << marked.Err;
    // Both folders were new, so no older file could lend its bytes to either side.
    for (const std::string& name : ShipListFileNames)
        EXPECT_EQ(ReadFile(temp.Path("marked/" + name)), ReadFile(temp.Path("plain/" + name))) << name;
}

TEST(Build, BacksUpKeepsTheTailsOfExistingFilesAndCorrectsAFillerThatMissesTheTotal) {
    TempFolder temp;
    commands::ListImage image = SampleImage();
    const std::string sampleDump = commands::DumpText(image);
    // A hand edit that changes the sum: the build corrects the filler as a save would.
    WriteText(temp.Path("edited.txt"), Replace(sampleDump, "\ncargo = 70\n", "\ncargo = 71\n"));
    // The target already holds the sample's files, with three more bytes on the hull file. The
    // dump was made from the plain sample and knows nothing of them.
    ListFileBytes existing = ReadHostListFiles(SampleFolder());
    existing[HullSpecFile].insert(existing[HullSpecFile].end(), {1, 2, 3});
    WriteHostListFiles(temp.Path("game"), existing);

    const RunResult build = RunKyrel({"--build", temp.Path("edited.txt"), temp.Path("game")});
    ASSERT_EQ(build.Status, 0) << build.Err;
    const ListFileBytes written = ReadHostListFiles(temp.Path("game"));
    // The size shows that the tail is neither lost nor doubled, and the last byte shows that it is
    // still the old one.
    EXPECT_EQ(written[HullSpecFile].size(), HullFileSize + 3);
    EXPECT_EQ(written[HullSpecFile].back(), 3);
    // Reads from the start of the file, which is hull 1, so the first "cargo = 70" in the dump
    // must be that hull's.
    EXPECT_EQ(FieldValue(FieldByKey(RecordKind::Hull, "cargo"), written[HullSpecFile].data()), 71);
    // Adds up the bytes of the files from the hulls to the beams, only up to their normal sizes:
    // the tail 1, 2, 3 would otherwise add 6. Raising the cargo from 70 to 71 adds one, which the
    // filler has to take back.
    int32_t sum = 0;
    for (int file = HullSpecFile; file <= BeamSpecFile; ++file)
        for (size_t i = 0; i < ListFileSizes[file]; ++i) sum += written[file][i];
    EXPECT_EQ(sum, ExpectedChecksum);

    // The files it replaced are in a backup set, as before a first save of the editor.
    int sets = 0;
    // An entry in this folder is one backup set. One build over existing files must leave exactly
    // one.
    for (const auto& set : fs::directory_iterator(temp.Path("game/kyrel98-backups"))) {
        ++sets;
        // The backup holds the file as it was, with its three extra bytes and the cargo of 70.
        EXPECT_EQ(ReadFile((set.path() / "HULLSPEC.DAT").string()), existing[HullSpecFile]);
    }
    EXPECT_EQ(sets, 1);
}

// Four ways to give unusable paths: a folder as the dump, a dump that does not exist, an output
// folder below a plain file, and no output folder at all.
TEST(Build, WantsADumpFileAndAFolderItCanMake) {
    TempFolder temp;
    EXPECT_EQ(RunKyrel({"--build", SampleFolder(), temp.Path("out")}).Status, 2);
    EXPECT_EQ(RunKyrel({"--build", temp.Path("missing.txt"), temp.Path("out")}).Status, 2);
    WriteText(temp.Path("dump.txt"), commands::DumpText(SampleImage()));
    WriteText(temp.Path("file"), "");
    EXPECT_EQ(RunKyrel({"--build", temp.Path("dump.txt"), temp.Path("file/sub")}).Status, 2);
    EXPECT_EQ(RunKyrel({"--build", temp.Path("dump.txt")}).Status, 2);
}

}  // namespace

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>

namespace {

using namespace support;

TEST(Build, RefusesAFolderThatAnotherKyrelHasOpen) {
    TempFolder temp;
    WriteText(temp.Path("dump.txt"), commands::DumpText(SampleImage()));
    fs::create_directories(temp.Path("game"));
    // Another process holds the folder's lock, as a running editor does.
    int ready[2];
    // The pipe tells the parent when the lock is held. Without it the build could run first and
    // find the folder free.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        // Opened after the fork, so the descriptor, and with it the lock, belongs to the child
        // alone.
        const int fd = open(temp.Path("game").c_str(), O_RDONLY | O_DIRECTORY);
        // _exit leaves at once, without running the exit handlers and flushing the buffers the
        // child copied from the test program.
        if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
        (void)!write(ready[1], "x", 1);
        // The lock lasts as long as the descriptor is open, so the child just waits here until it
        // is killed.
        pause();
        _exit(0);
    }
    char byte = 0;
    // Blocks until the child has written its byte, which it does only after flock succeeded.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const RunResult build = RunKyrel({"--build", temp.Path("dump.txt"), temp.Path("game")});
    // Only after the build has returned, since the child's death frees the lock. waitpid then
    // clears away the ended process.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(build.Status, 2);
    EXPECT_NE(build.Err.find("Kyrel 98"), std::string::npos) << build.Err;
    EXPECT_FALSE(fs::exists(temp.Path("game/HULLSPEC.DAT")));
}

// Two folders whose names differ only in case, with different lists in them. It needs a file
// system that tells the two apart.
TEST(Dump, ReadsExactlyTheFolderNamedAmongCaseTwins) {
    TempFolder temp;
    commands::ListImage other = SampleImage();
    other.List.Hulls[1].SetName("THE OTHER FOLDER");
    WriteHostListFiles(temp.Path("GAME"), EncodeShipList(other.List));
    WriteHostListFiles(temp.Path("Game"), ReadHostListFiles(SampleFolder()));
    // WriteHostListFiles leaves out RACE.NM. Without this copy the folder would have the standard
    // race names and not the sample's, and the comparison at the end is meant to find two equal
    // lists.
    fs::copy_file(SampleFolder() + "/RACE.NM", temp.Path("Game/RACE.NM"));
    const RunResult upper = RunKyrel({"--dump", temp.Path("GAME")});
    const RunResult mixed = RunKyrel({"--dump", temp.Path("Game")});
    EXPECT_NE(upper.Out.find("THE OTHER FOLDER"), std::string::npos);
    EXPECT_EQ(mixed.Out.find("THE OTHER FOLDER"), std::string::npos);
    EXPECT_EQ(RunKyrel({"--diff", temp.Path("Game"), SampleFolder()}).Status, 0);
}

}  // namespace

namespace {

// The bytes of RACE.NM a build leaves, for a dump whose race sections were changed.
struct RaceNameEdit {
    const char* Name;
    const char* From;  // a line of the sample's dump
    const char* To;
    // The file holds 11 full names of 30 bytes, then 11 short names of 20 from byte 330, then 11
    // adjectives of 12 from byte 550. The short name of race 2 is thus at 330 + 20 * 1 = 350.
    std::size_t Offset;      // where the new name starts in RACE.NM
    // As long as the whole field, so that leftovers of a longer old name would show.
    std::string Bytes;       // and its bytes there, padded
};

// GoogleTest finds this by its name and prints the row's name with it. Otherwise it would print
// the raw bytes of the struct.
void PrintTo(const RaceNameEdit& c, std::ostream* out) { *out << c.Name; }

// The accent takes two bytes in the dump (C3 A8) and one in the file (8A), so "Frontière" fills
// nine bytes and gets three blanks. FullLength leaves no room for a blank, and Empty must become
// blanks, not zeros.
const RaceNameEdit RaceNameEdits[] = {
    {"FullName", "full_name = \"The Terran Accord\"", "full_name = \"The Accord of Terra\"", 0,
     "The Accord of Terra           "},
    {"ShortName", "name = \"The Saurians\"", "name = \"The Lizards\"", 330 + 20, "The Lizards         "},
    {"AdjectiveWithAnAccent", "adjective = \"Frontier\"", "adjective = \"Fronti\xC3\xA8re\"", 550 + 12 * 10,
     "Fronti\x8Are   "},
    {"FullLength", "full_name = \"The Frontier Colonies\"", "full_name = \"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\"",
     30 * 10, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"},
    {"Empty", "name = \"The Korvath\"", "name = \"\"", 330 + 20 * 3, std::string(20, ' ')},
};

class RaceNamesBuilt : public testing::TestWithParam<RaceNameEdit> {};

// Dumps a folder, changes one name in the text and builds it into the same folder, so that the
// build meets the old RACE.NM and has to change it in place.
TEST_P(RaceNamesBuilt, IntoRaceNmWithEveryOtherByteKept) {
    TempFolder temp;
    const std::string game = temp.Path("game");
    fs::copy(SampleFolder(), game);
    // Bytes beyond the names, and a name with bytes the decoder trims.
    Bytes race = ReadFile(game + "/RACE.NM");
    race[30] = ' ';  // " he Saurian Dominion": kept as it is, since that name does not change
    // Four bytes past the end of the adjectives, with a NUL and a carriage return among them, to
    // be carried over unread.
    race.insert(race.end(), {0xDE, 0xAD, 0x00, 0x0D});
    WriteFile(game + "/RACE.NM", race);

    const RunResult dump = RunKyrel({"--dump", game});
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    const std::string text = Replace(dump.Out, GetParam().From, GetParam().To);
    WriteText(temp.Path("list.txt"), text);
    const RunResult build = RunKyrel({"--build", temp.Path("list.txt"), game});
    ASSERT_EQ(build.Status, 0) << build.Err;

    // Starts from the file as it was before the build and overwrites one field, so a change to any
    // other byte, or to the length, fails the comparison.
    Bytes expected = race;
    std::copy(GetParam().Bytes.begin(), GetParam().Bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(GetParam().Offset));
    EXPECT_EQ(ReadFile(game + "/RACE.NM"), expected);
    // The dump of the built folder has the new names.
    EXPECT_EQ(RunKyrel({"--dump", game}).Out, text);
}

INSTANTIATE_TEST_SUITE_P(Edits, RaceNamesBuilt, testing::ValuesIn(RaceNameEdits),
                         [](const testing::TestParamInfo<RaceNameEdit>& param) { return std::string(param.param.Name); });

// Three builds into new folders: with the standard names, with one changed name, and from a
// version 1 dump with that same changed name. Only the second may make a RACE.NM.
TEST(Build, WritesRaceNmOnlyWhereTheNamesDifferFromTheFolders) {
    TempFolder temp;
    // The standard names of a folder without RACE.NM: no RACE.NM is made.
    const std::string bare = temp.Path("bare");
    fs::create_directories(bare);
    // Copies only the list files by name, which leaves the sample's RACE.NM behind.
    for (const std::string& name : ShipListFileNames) fs::copy(SampleFolder() + "/" + name, bare + "/" + name);
    const RunResult dump = RunKyrel({"--dump", bare, temp.Path("bare.txt")});
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    EXPECT_NE(ReadText(temp.Path("bare.txt")).find("full_name = \"The Solar Federation\""), std::string::npos);
    ASSERT_EQ(RunKyrel({"--build", temp.Path("bare.txt"), temp.Path("copy")}).Status, 0);
    EXPECT_FALSE(fs::exists(temp.Path("copy/RACE.NM")));

    // A changed name: a whole RACE.NM, the other names the standard ones.
    WriteText(temp.Path("named.txt"), Replace(ReadText(temp.Path("bare.txt")), "name = \"The Feds\"", "name = \"The Terrans\""));
    ASSERT_EQ(RunKyrel({"--build", temp.Path("named.txt"), temp.Path("named")}).Status, 0);
    const Bytes race = ReadFile(temp.Path("named/RACE.NM"));
    // 11 * 30 + 11 * 20 + 11 * 12 = 682 bytes, the names alone with no tail.
    ASSERT_EQ(race.size(), 682u);
    EXPECT_EQ(std::string(race.begin() + 330, race.begin() + 350), "The Terrans         ");
    EXPECT_EQ(std::string(race.begin() + 30, race.begin() + 60), "The Lizard Alliance           ");
    EXPECT_EQ(std::string(race.begin() + 550, race.begin() + 562), "Fed         ");

    // A dump of version 1 names the short names for the reader only: read, never written.
    std::string old = Replace(ReadText(temp.Path("named.txt")), "kyrel98_dump = 2", "kyrel98_dump = 1");
    // Takes out the full_name and adjective lines, which leaves the short names. An erase runs
    // from the line break before the key up to the next one, which stays: "\nfull_name = X\nname"
    // becomes "\nname". The search starts at at + 1 to step over the first break, and the loop
    // ends when neither key is found.
    for (std::size_t at; (at = old.find("\nfull_name = ")) != std::string::npos || (at = old.find("\nadjective = ")) != std::string::npos;)
        old.erase(at, old.find('\n', at + 1) - at);
    WriteText(temp.Path("old.txt"), old);
    const RunResult build = RunKyrel({"--build", temp.Path("old.txt"), temp.Path("old")});
    ASSERT_EQ(build.Status, 0) << build.Err;
    EXPECT_FALSE(fs::exists(temp.Path("old/RACE.NM")));
    // The ships still come through from the old form: the list files equal those of the folder
    // first dumped.
    EXPECT_EQ(ReadHostListFiles(temp.Path("old")), ReadHostListFiles(bare));
}

}  // namespace
