// The monkey: a seeded stream of random keys and mouse events drives the whole editor on
// a scratch copy of the sample. Whatever it does, the program must not crash, hang or
// end in the fatal-error report, the list in memory must stay consistent, and whatever
// it saved must be a ship list the game takes.
//
// The stream is weighted so that every dialog comes up often: the menus and their hot
// keys, the four editors with their keys and plates, the estimate, the race list, About,
// extra abilities, save, export, the change of folder. The help viewer runs no editor
// headless. Each run of the program ends when the monkey leaves it (Esc, Alt+X, the close
// box) or when its part of the stream runs dry; the next run starts the program afresh on
// the same folder, so that saved files are read again.
//
// A short run is part of the test suite. The long one is registered disabled; run it with
//   editor_tests --gtest_also_run_disabled_tests --gtest_filter='Monkey.DISABLED_LongRun'
// and choose its length and seed with KYREL_MONKEY_EVENTS and KYREL_MONKEY_SEED.
//
// Typed text is letters, digits, blanks, "+" and "-" only: no "\", "/", ":" or ".", so
// that no folder or file name the monkey types can lead out of the scratch folder. The
// data folder lies deep inside it, so that even deleting characters from the folder
// question's default cannot climb out of it either.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor_test_support.h"
#include "i18n/translate.h"
#include "platform/host.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list.h"

namespace {

using namespace editor_test;

// --- The stream --------------------------------------------------------------------------

// Places worth clicking: the zones of the main screen and the plates of every dialog.
struct Spot {
    int X1, Y1, X2, Y2;
};
constexpr std::array<Spot, 27> Spots = {{
    {15, 31, 33, 48},     // "File"
    {45, 31, 87, 48},     // "Opzioni"
    {97, 31, 108, 48},    // "?"
    {16, 56, 258, 74},    // the four tabs
    {315, 78, 329, 92},   // previous item
    {380, 78, 394, 92},   // next item
    {420, 93, 570, 268},  // race rows (right button: the race's hull list)
    {20, 50, 300, 200},   // menu items under the titles
    {440, 305, 540, 323}, // hull editor: Ok
    {340, 225, 440, 258}, // beam and torpedo editors: Ok
    {340, 315, 440, 333}, // engine editor: Ok
    {513, 55, 545, 69},   // hull editor: item arrows
    {413, 55, 445, 69},   // other editors: item arrows
    {500, 182, 532, 196}, // hull editor: picture plates
    {180, 75, 420, 300},  // editors: value column and text fields
    {514, 87, 527, 181},  // estimate: drop-down buttons
    {350, 105, 500, 340}, // estimate: open lists
    {440, 275, 540, 293}, // estimate: Chiudi
    {415, 95, 560, 265},  // race check list
    {180, 270, 460, 330}, // message box buttons
    {120, 170, 520, 189}, // input box field (one-line prompt)
    {340, 200, 520, 222}, // input box buttons (one-line prompt)
    {340, 230, 520, 252}, // input box buttons (three-line prompt)
    {500, 100, 540, 125}, // input box and message box close boxes
    {0, 0, 639, 479},     // anywhere
    {585, 10, 610, 35},   // the main close box
    {562, 290, 594, 304}, // the page plates of a PHost game's abilities frame
}};

const std::array<const char*, 48> KeyNames = {
    "Alt+F", "Alt+O", "Alt+?", "Alt+S", "Alt+M", "Alt+A", "Alt+L", "Alt+P", "Up", "Down", "Left",
    "Right", "Up", "Down", "Enter", "Enter", "Enter", "Space", "PgUp", "PgDn", "Ctrl+Ins", "Ins",
    "Alt+Ins", "Home", "End", "Backspace", "Del", "Tab",
    // undo, redo and find
    "Ctrl+Z", "Ctrl+Y", "Ctrl+F", "F3",
    // hot keys of the menus, the boxes, the editors and the estimate
    "A", "S", "V", "T", "C", "P", "B", "M", "G", "I", "O", "N", "L", "D", "0,59", "a"};

// Menu choices as a user makes them, so that every dialog comes up often: a menu and the
// hot key of one of its items.
const std::array<const char*, 14> Choices = {
    "Alt+O\nkey M",  "Alt+O\nkey M",  "Alt+O\nkey M", "Alt+O\nkey P", "Alt+O\nkey A", "Alt+O\nkey B",
    "Alt+F\nkey S",  "Alt+F\nkey V",  "Alt+F\nkey T", "Alt+F\nkey C", "Alt+F\nkey A", "Alt+?\nkey I",
    "Alt+?\nkey G", "Alt+P"};

class Monkey {
public:
    explicit Monkey(uint64_t seed) : random_(seed) {}

    // The script lines of one event.
    std::string NextEvent() {
        // Esc and Alt+X end the program from the main screen: rare enough that a run
        // gets deep into the dialogs, frequent enough that the exit question comes up.
        const int kind = Below(1000);
        if (kind < 5) return "key Alt+X\n";
        if (kind < 20) return "key Esc\n";
        if (kind < 90) return "key " + std::string(Choices[static_cast<size_t>(Below(Choices.size()))]) + "\n";
        if (kind < 130) return Downs() + "key Enter\ntype " + Text() + "\nkey Enter\n";  // an editor's row
        if (kind < 150) return "key Alt+P\n" + Downs() + "key Space\nkey Enter\n";       // a race ticked
        if (kind < 160) return "key Ctrl+Ins\nkey " + std::string(Below(2) == 0 ? "Right" : "Left") + "\nkey " +
                               (Below(2) == 0 ? "Ins" : "Alt+Ins") + "\n";                  // the clipboard
        if (kind < 175) {  // the estimate of another hull, and one of its lists
            std::string keys;
            for (int i = Below(8); i > 0; --i) keys += "key Right\n";
            return keys + "key Alt+O\nkey P\nkey " + "MANLD"[Below(5)] + "\n";
        }
        if (kind < 535) return "key " + std::string(KeyNames[static_cast<size_t>(Below(KeyNames.size()))]) + "\n";
        if (kind < 600) return "type " + Text() + "\n";
        if (kind < 840) return (Below(8) == 0 ? "rclick " : "click ") + Point() + "\n";
        if (kind < 920) return "move " + Point() + "\npress\nmove " + Point() + "\nrelease\n";
        if (kind < 970) return "move " + Point() + "\n";
        return "idle " + std::to_string(1 + Below(5)) + "\n";
    }

private:
    int Below(size_t n) { return static_cast<int>(std::uniform_int_distribution<size_t>(0, n - 1)(random_)); }

    std::string Downs() {
        std::string keys;
        for (int i = Below(15); i > 0; --i) keys += "key Down\n";
        return keys;
    }

    std::string Point() {
        const Spot& s = Spots[static_cast<size_t>(Below(Spots.size()))];
        const int x = s.X1 + Below(static_cast<size_t>(s.X2 - s.X1 + 1));
        const int y = s.Y1 + Below(static_cast<size_t>(s.Y2 - s.Y1 + 1));
        return std::to_string(x) + " " + std::to_string(y);
    }

    std::string Text() {
        static const std::string numbers = "0123456789", letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                 marks = " +-eE";
        std::string text;
        const int length = 1 + Below(8);
        const int style = Below(3);  // a number, a word, a mixture
        for (int i = 0; i < length; ++i) {
            const std::string& pool = style == 0 ? numbers : style == 1 ? letters : (Below(3) == 0 ? marks : numbers);
            text += pool[static_cast<size_t>(Below(pool.size()))];
        }
        // "type" takes the rest of the line; a blank at either end would be lost.
        if (text.front() == ' ') text.front() = '1';
        if (text.back() == ' ') text.back() = '2';
        return text;
    }

    std::mt19937_64 random_;
};

// --- What must hold after every run -------------------------------------------------------

std::vector<uint8_t> Bytes(const fs::path& file) { return ReadBytes(file); }

// The files in the folder are a ship list the game takes: the sizes of the five files,
// hull numbers 0 to 105 in TRUEHULL.DAT, and the checksum of the four *SPEC.DAT files, unless
// the records alone cannot reach it (then only "Si" to the checksum question saved them).
void ExpectValidShipList(const fs::path& folder, int run) {
    const auto hulls = Bytes(folder / "HULLSPEC.DAT"), engines = Bytes(folder / "ENGSPEC.DAT"),
               torpedoes = Bytes(folder / "TORPSPEC.DAT"), beams = Bytes(folder / "BEAMSPEC.DAT"),
               truehull = Bytes(folder / "TRUEHULL.DAT");
    ASSERT_EQ(hulls.size(), HullFileSize) << "run " << run;
    ASSERT_EQ(engines.size(), EngineFileSize) << "run " << run;
    ASSERT_EQ(torpedoes.size(), TorpedoFileSize) << "run " << run;
    ASSERT_EQ(beams.size(), BeamFileSize) << "run " << run;
    ASSERT_EQ(truehull.size(), AssignmentFileSize) << "run " << run;
    for (size_t i = 0; i < truehull.size(); i += 2) {
        const int16_t hull = GetInt16(truehull.data() + i);
        ASSERT_TRUE(hull >= 0 && hull <= HullCount) << "run " << run << ": slot word " << i / 2 << " holds " << hull;
    }
    const auto sum = [](const std::vector<uint8_t>& b, size_t from, size_t to) {
        return std::accumulate(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(to), 0LL);
    };
    const long long records = sum(hulls, 0, HullFileSize) + sum(engines, 0, EngineRecordsSize) +
                              sum(torpedoes, 0, TorpedoRecordsSize) + sum(beams, 0, BeamFileSize);
    const long long total = records + sum(engines, EngineRecordsSize, EngineFileSize) +
                            sum(torpedoes, TorpedoRecordsSize, TorpedoFileSize);
    const long long shortfall = ExpectedChecksum - records;
    if (shortfall >= 0 && shortfall <= FillerCapacity) {
        EXPECT_EQ(total, ExpectedChecksum) << "run " << run << ": a list whose checksum can be corrected";
    }
}

// The list in memory, when a run stopped inside the program: the empty slots counted in
// step with the table, the current items on their tabs.
void ExpectConsistentState(int run) {
    for (int race = 1; race <= RaceCount; ++race) {
        int empty = 0;
        for (int slot = 1; slot <= SlotCount; ++slot) empty += ShipList.Assignment(race, slot) == 0;
        EXPECT_EQ(ShipList.EmptySlots[static_cast<size_t>(race)], empty) << "run " << run << ", race " << race;
    }
    EXPECT_TRUE(Editor.CurrentTab >= 1 && Editor.CurrentTab <= 4) << "run " << run;
    EXPECT_TRUE(Editor.CurrentHull >= 1 && Editor.CurrentHull <= HullCount) << "run " << run;
    EXPECT_TRUE(Editor.CurrentEngine >= 1 && Editor.CurrentEngine <= EngineCount) << "run " << run;
    EXPECT_TRUE(Editor.CurrentBeam >= 1 && Editor.CurrentBeam <= BeamCount) << "run " << run;
    EXPECT_TRUE(Editor.CurrentTorpedo >= 1 && Editor.CurrentTorpedo <= TorpedoCount) << "run " << run;
}

// Keeps the current directory of the test process inside the scratch folder for a run,
// so that a file name without a folder lands there.
class InFolder {
public:
    explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path previous_;
};

// Drives the editor with events from the seeded stream, eventsPerRun at a time, until
// `events` have been played.
void RunMonkey(uint64_t seed, int events, int eventsPerRun, const fs::path& sample = SampleFolder(),
               const char* language = "it") {
    ScratchFolder scratch;
    fs::path data = scratch.Path;
    for (const char* level : {"livello1", "livello2", "livello3", "livello4", "livello5", "livello6", "livello7",
                              "livello8", "lista"})
        data /= level;
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(sample))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), data / entry.path().filename());
    const std::string folder = platform::DosPath(data.string());
    const InFolder inScratch(scratch.Path);

    Monkey monkey(seed);
    int played = 0, ended = 0;
    for (int run = 1; played < events; ++run) {
        std::string script;
        for (int i = 0; i < eventsPerRun && played < events; ++i, ++played) script += monkey.NextEvent();
        ResetAll();
        i18n::SetInterfaceLanguage(language);
        platform::SetProgramFileFolders({KYREL_BINARY_DIR});
        const int status = RunEditor(folder, script);
        ASSERT_TRUE(status == 0 || status == 3) << "run " << run << " of seed " << seed << " ended with status " << status;
        ended += status == 0;
        if (status == 3) ExpectConsistentState(run);
        ExpectValidShipList(data, run);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ::testing::Test::RecordProperty("ProgramEnds", ended);
}

class MonkeyRuns : public ::testing::TestWithParam<uint64_t> {};

TEST_P(MonkeyRuns, NeverBreakTheEditorOrTheList) { RunMonkey(GetParam(), 1500, 150); }

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRuns, ::testing::Values(1u, 2u, 3u, 98u));

// The same on the PHost sample, whose abilities frame turns pages.
TEST(Monkey, PhostSample) { RunMonkey(14, 1500, 150, fs::path(KYREL_BINARY_DIR) / "sample-phost"); }

// The same stream in English, where other letters open the dialogs.
TEST(MonkeyInEnglish, NeverBreaksTheEditorOrTheList) {
    RunMonkey(4, 1500, 150, SampleFolder(), "en");
    i18n::SetInterfaceLanguage("it");
}

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

TEST(Monkey, DISABLED_LongRun) {
    RunMonkey(static_cast<uint64_t>(FromEnvironment("KYREL_MONKEY_SEED", 1998)),
              FromEnvironment("KYREL_MONKEY_EVENTS", 200000), 400);
}

}  // namespace
