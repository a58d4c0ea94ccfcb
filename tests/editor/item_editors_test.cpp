// The item editors on a copy of the sample: the reading of typed numbers, the accepted
// ranges, names, the bays and tubes rule, stepping, Esc, the hull clipboard, picture
// numbers and the plates under the mouse.
#include "editor/item_editors.h"
#include "editor/undo.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "editor/editor_state.h"
#include "editor/item_lists.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/ship_list.h"

namespace {

using namespace dialog_test;

// Cases print as their names in test reports.
template <class Case>
    requires requires(const Case& c) { c.Name; }
// The constraint leaves out case types without a Name member, so NumberCase below needs its own
// overload. GoogleTest finds both through argument-dependent lookup, because they share the
// namespace of the case types.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

// --- Reading a typed number ------------------------------------------------------------

struct NumberCase {
    // Handed to ReadTypedNumber unchanged, with its blanks, signs and trailing letters.
    const char* Text;
    // A larger value is not refused but cut to this: "40000" gives 32767 under Short and stays
    // 40000 under Million.
    int32_t Ceiling;
    std::optional<int32_t> Value;  // empty: refused as negative
};
// A NumberCase has no Name, so a report shows its input instead, for example "12.5" up to 32767.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.Text << "\" up to " << c.Ceiling; }

class TypedNumbers : public ::testing::TestWithParam<NumberCase> {};

// The comparison is between optionals, so a refused number (no value) cannot pass for a number
// read as 0: "-1" must give no value, "abc" must give 0.
TEST_P(TypedNumbers, ReadAsTheEditorsReadThem) {
    EXPECT_EQ(ReadTypedNumber(GetParam().Text, GetParam().Ceiling), GetParam().Value) << '"' << GetParam().Text << '"';
}

// Short is the largest value of an int16_t field. Million is the limit that the fuel use rows
// further down are cut to.
constexpr int32_t Short = 32767, Million = 1000000;  // the ceilings

// Rounding comes before the sign test: -0.5 goes to the even neighbour 0 and is accepted, while
// -0.7 becomes -1 and is refused. "25e-1" is 2.5 and gives 2. "0.0001e400" has a small mantissa
// but is 1e396, so it ends at the ceiling. Reading stops at the first character that cannot
// continue the number, which is why "0x10" is 0 and "1 2" is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedNumbers,
    ::testing::Values(NumberCase{"25", Short, 25}, NumberCase{"   25", Short, 25}, NumberCase{"+25", Short, 25},
                      NumberCase{"abc", Short, 0}, NumberCase{"", Short, 0}, NumberCase{"-", Short, 0},
                      NumberCase{"12abc", Short, 12}, NumberCase{"1 2", Short, 1}, NumberCase{"0x10", Short, 0},
                      // Halves go to the even neighbour.
                      NumberCase{"12.5", Short, 12}, NumberCase{"13.5", Short, 14}, NumberCase{"0.5", Short, 0},
                      NumberCase{".5", Short, 0}, NumberCase{"1.5", Short, 2}, NumberCase{"2.51", Short, 3},
                      NumberCase{"32766.5", Short, 32766}, NumberCase{"5.", Short, 5},
                      // Exponents; an "e" without digits ends the number.
                      NumberCase{"1e3", Short, 1000}, NumberCase{"1.5E2x", Short, 150}, NumberCase{"25e-1", Short, 2},
                      NumberCase{"2e", Short, 2}, NumberCase{"2e+", Short, 2}, NumberCase{"1e-999", Short, 0},
                      // Above the ceiling the value is the ceiling, however large.
                      NumberCase{"40000", Short, 32767}, NumberCase{"32767.4", Short, 32767},
                      NumberCase{"1e999", Short, 32767}, NumberCase{"0.0001e400", Short, 32767}, NumberCase{"99999999999999999999999", Short, 32767},
                      NumberCase{"40000", Million, 40000}, NumberCase{"1000001", Million, 1000000},
                      // Negative values are refused, however large; rounding to 0 is not negative.
                      NumberCase{"-1", Short, std::nullopt}, NumberCase{"-1e30", Short, std::nullopt},
                      NumberCase{"-0.7", Short, std::nullopt}, NumberCase{"-0.4", Short, 0},
                      NumberCase{"-0.5", Short, 0}));

// --- Editing rows on the screen ----------------------------------------------------------

// Highlights row (1 = the first) and types the text lines into its field.
std::string EditRow(int row, const std::string& typing) {
    // The highlight of a freshly opened dialog is on row 1, so row - 1 steps down reach the row.
    // The first Enter opens the field and the last one stores it. In a dialog already in use the
    // steps count from the current highlight, so a row of 1 means the row highlighted now. The
    // typing must bring its own line ends, as each script command is a line.
    return Repeat("key Down\n", row - 1) + "key Enter\n" + typing + "key Enter\n";
}

// Shared base of the fixtures below. The parameterised ones add WithParamInterface to it, so that
// plain and table-driven tests start from the same DialogTest setup.
class ItemEditorTest : public DialogTest {
protected:
    // Returns a reference into the list, numbered from 1, so a setter called on it changes the
    // stored record and not the dialog's working copy. Tests that need the old state must copy the
    // record before running a dialog.
    HullRecord& Hull(int n) { return ShipList.Hulls[static_cast<size_t>(n)]; }
};

// Lets a case table name its dialog as plain data; Open turns the value into the call.
enum class Which { Hull, Engine, Beam, Torpedo };

// Each editor works on the current item of its own kind, so the caller chooses the item beforehand
// through Editor.CurrentHull and its siblings.
void Open(Which which) {
    switch (which) {
        case Which::Hull: EditHull(); break;
        case Which::Engine: EditEngine(); break;
        case Which::Beam: EditBeam(); break;
        case Which::Torpedo: EditTorpedo(); break;
    }
}

// One edit of one row. The field is reached through functions and not through a stored value,
// because the table is built when the tests are registered, long before the fixture fills the
// list.
struct RowCase {
    const char* Name;
    Which Editor;
    // Counted from 1, as EditRow counts; the name is on row 1.
    int Row;
    // Script lines sent while the field is open. A case may end them with Esc to leave the field
    // without storing.
    std::string Typing;
    std::function<int32_t()> Field;  // the field the row edits, on item 1
    int32_t Before;                  // set into the field before the dialog opens
    // Equal to Before when the row refuses the value; this also decides whether the list must be
    // marked as modified.
    int32_t After;
    // Writes Before straight into the record, past the range checks of the dialog. It stands last,
    // so the table rows end with it.
    std::function<void(int32_t)> Set;
};

class RowEdits : public ItemEditorTest, public ::testing::WithParamInterface<RowCase> {};

// Sets the field, runs the dialog with one edit and Ok, then reads the field back from the list.
// The same run checks the Modified mark in both directions, since the table holds refused and
// accepted values.
TEST_P(RowEdits, StoreWhatTheRowAccepts) {
    const RowCase& c = GetParam();
    // Must come before StartChangeHistory: the history has to begin with Before in the field, or
    // the preparation itself would count as a difference from the list as read.
    c.Set(c.Before);
    StartChangeHistory();  // the value before is the list as read
    // A typing that ends with Esc closes the field itself.
    const bool closes = c.Typing.ends_with("key Esc\n");
    // After an Esc no Enter may follow: it would open the field again, and the O meant for the Ok
    // plate would be typed into it.
    const std::string script = Repeat("key Down\n", c.Row - 1) + "key Enter\n" + c.Typing + (closes ? "" : "key Enter\n");
    // RunDialog returns true when the dialog closed by itself and false when the script ran out
    // first, so this also proves that O was taken as Ok.
    ASSERT_TRUE(RunDialog([&] { Open(c.Editor); }, script + "key O\n"));
    EXPECT_EQ(c.Field(), c.After);
    EXPECT_EQ(ShipList.Modified, c.After != c.Before) << "only an edit that changes the value marks the list";
}

// These four give item 1 of each list, the item the dialogs edit in the row and name cases. They
// are functions so that the captureless lambdas of the tables look the record up at the time of
// the call.
HullRecord& H() { return ShipList.Hulls[1]; }
EngineRecord& E() { return ShipList.Engines[1]; }
BeamRecord& B() { return ShipList.Beams[1]; }
TorpedoRecord& T() { return ShipList.Torpedoes[1]; }

// Three outcomes are told apart: refused (101 engines leave 2), cut (40000 as a hull cost becomes
// 32767) and stored as typed. The same input can differ by row: letters read as 0, which the tech
// level refuses and the beams accept, and 40000 is cut for a beam cost but refused for an engine
// mineral. Fuel use for speed n is on row n + 6, so row 15 is speed 9. Neighbouring fields get
// different numbers, 33 and 44, so that swapped rows would show.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowEdits,
    ::testing::Values(
        RowCase{"LettersInTechLevelAreRefused", Which::Hull, 2, "type abc\n", [] { return H().TechLevel(); }, 6, 6,
                [](int32_t v) { H().SetTechLevel(static_cast<int16_t>(v)); }},
        RowCase{"LettersInBeamsStoreZero", Which::Hull, 8, "type abc\n", [] { return H().MaxBeams(); }, 6, 0,
                [](int32_t v) { H().SetMaxBeams(static_cast<int16_t>(v)); }},
        RowCase{"HalfGoesDownToEven", Which::Hull, 4, "type 12.5\n", [] { return H().Mass(); }, 99, 12,
                [](int32_t v) { H().SetMass(static_cast<int16_t>(v)); }},
        RowCase{"HalfGoesUpToEven", Which::Hull, 4, "type 13.5\n", [] { return H().Mass(); }, 99, 14,
                [](int32_t v) { H().SetMass(static_cast<int16_t>(v)); }},
        RowCase{"HullCostIsCutTo32767", Which::Hull, 14, "type 40000\n", [] { return H().Cost(); }, 99, 32767,
                [](int32_t v) { H().SetCost(static_cast<int16_t>(v)); }},
        RowCase{"HullNegativeIsRefused", Which::Hull, 7, "type -5\n", [] { return H().Crew(); }, 99, 99,
                [](int32_t v) { H().SetCrew(static_cast<int16_t>(v)); }},
        RowCase{"HullEnginesUpTo100", Which::Hull, 3, "type 101\n", [] { return H().EngineCount(); }, 2, 2,
                [](int32_t v) { H().SetEngineCount(static_cast<int16_t>(v)); }},
        RowCase{"LeadingBlanksAreSkipped", Which::Hull, 3, "key Space\nkey Space\ntype 100\n",
                [] { return H().EngineCount(); }, 2, 100,
                [](int32_t v) { H().SetEngineCount(static_cast<int16_t>(v)); }},
        RowCase{"EscInTheFieldKeepsTheValue", Which::Hull, 12, "type 77\nkey Esc\n", [] { return H().Duranium(); }, 9,
                9, [](int32_t v) { H().SetDuranium(static_cast<int16_t>(v)); }},
        RowCase{"HullMineralTakesZero", Which::Hull, 11, "type 0\n", [] { return H().Tritanium(); }, 9, 0,
                [](int32_t v) { H().SetTritanium(static_cast<int16_t>(v)); }},
        RowCase{"EngineMineralTakesZero", Which::Engine, 3, "type 0\n", [] { return E().Tritanium(); }, 9, 0,
                [](int32_t v) { E().SetTritanium(static_cast<int16_t>(v)); }},
        RowCase{"EngineRefuses40000", Which::Engine, 3, "type 40000\n", [] { return E().Tritanium(); }, 9, 9,
                [](int32_t v) { E().SetTritanium(static_cast<int16_t>(v)); }},
        RowCase{"EngineTakes32767", Which::Engine, 6, "type 32767\n", [] { return E().Cost(); }, 9, 32767,
                [](int32_t v) { E().SetCost(static_cast<int16_t>(v)); }},
        RowCase{"FuelUseTakesAMillion", Which::Engine, 15, "type 1e6\n", [] { return E().FuelUse(9); }, 9, 1000000,
                [](int32_t v) { E().SetFuelUse(9, v); }},
        RowCase{"FuelUseIsCutToAMillion", Which::Engine, 7, "type 2000000\n", [] { return E().FuelUse(1); }, 9,
                1000000, [](int32_t v) { E().SetFuelUse(1, v); }},
        RowCase{"FuelUseRefusesZero", Which::Engine, 10, "type 0\n", [] { return E().FuelUse(4); }, 9, 9,
                [](int32_t v) { E().SetFuelUse(4, v); }},
        RowCase{"BeamMassUpTo100", Which::Beam, 3, "type 101\n", [] { return B().Mass(); }, 5, 5,
                [](int32_t v) { B().SetMass(static_cast<int16_t>(v)); }},
        RowCase{"BeamDamageBeforeKill", Which::Beam, 8, "type 33\n", [] { return B().DamagePower(); }, 5, 33,
                [](int32_t v) { B().SetDamagePower(static_cast<int16_t>(v)); }},
        RowCase{"BeamKillAfterDamage", Which::Beam, 9, "type 44\n", [] { return B().KillPower(); }, 5, 44,
                [](int32_t v) { B().SetKillPower(static_cast<int16_t>(v)); }},
        RowCase{"BeamCutTo32767", Which::Beam, 7, "type 40000\n", [] { return B().Cost(); }, 5, 32767,
                [](int32_t v) { B().SetCost(static_cast<int16_t>(v)); }},
        RowCase{"LauncherCostOnRow7", Which::Torpedo, 7, "type 70\n", [] { return T().LauncherCost(); }, 5, 70,
                [](int32_t v) { T().SetLauncherCost(static_cast<int16_t>(v)); }},
        RowCase{"TorpedoCostOnRow10", Which::Torpedo, 10, "type 11\n", [] { return T().TorpedoCost(); }, 5, 11,
                [](int32_t v) { T().SetTorpedoCost(static_cast<int16_t>(v)); }},
        RowCase{"TechLevelUpTo10", Which::Torpedo, 2, "type 11\n", [] { return T().TechLevel(); }, 5, 5,
                [](int32_t v) { T().SetTechLevel(static_cast<int16_t>(v)); }}),
    [](const ::testing::TestParamInfo<RowCase>& param) { return std::string(param.param.Name); });

// The script ends without O or Esc, so the screen still shows the open dialog and its working
// copy.
TEST_F(ItemEditorTest, AnEditShowsTheNewValue) {
    EXPECT_FALSE(RunDialog(EditHull, EditRow(4, "type 77\n")));  // the dialog stays open
    // Row r is drawn at y = 60 + 15 r, so the mass on row 4 is at y 120.
    EXPECT_TRUE(ShowsText(NumberText(77) + " KTs", 180, 4 * 15 + 60, 0, 0, 7));
}

struct NameCase {
    const char* Name;
    Which Editor;
    std::string Typing;
    // Reads the whole fixed-width field, trailing blanks included.
    std::function<std::string()> Stored;
    std::string Expected;
};

class NameEdits : public ItemEditorTest, public ::testing::WithParamInterface<NameCase> {};

// A name has to fill its field exactly: shorter ones are padded with blanks, longer ones lose
// their end.
TEST_P(NameEdits, KeepTheFieldWidth) {
    ASSERT_TRUE(RunDialog([&] { Open(GetParam().Editor); }, EditRow(1, GetParam().Typing) + "key O\n"));
    EXPECT_EQ(GetParam().Stored(), GetParam().Expected);
}

// Hull names are 30 characters wide and stored in capitals: "NAVE 7B" has 7, so 23 blanks follow.
// Engine and beam names are 20 wide and keep their case: "Motore lento" has 12, so 8 blanks
// follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameEdits,
    ::testing::Values(NameCase{"HullNameInCapitals", Which::Hull, "type Nave 7b\n", [] { return H().Name(); },
                               "NAVE 7B" + std::string(23, ' ')},
                      NameCase{"HullNameCutTo30", Which::Hull, "type abcdefghijklmnopqrstuvwxyz0123456789\n",
                               [] { return H().Name(); }, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
                      NameCase{"EngineNameKeepsItsCase", Which::Engine, "type Motore lento\n",
                               [] { return E().Name(); }, "Motore lento" + std::string(8, ' ')},
                      NameCase{"BeamNameCutTo20", Which::Beam, "type abcdefghijklmnopqrstuvwxyz\n",
                               [] { return B().Name(); }, "abcdefghijklmnopqrst"}),
    [](const ::testing::TestParamInfo<NameCase>& param) { return std::string(param.param.Name); });

// Fighter bays and torpedo tubes exclude each other: after an edit of either row, the
// other one goes to 0 when both are non-zero, also when the typed value was refused.
struct ExclusionCase {
    const char* Name;
    // The values before the edit. They are set directly in the record, which is how a case can
    // begin with both non-zero, a state the rule does not leave behind after an edit.
    int16_t Bays, Tubes;
    // 9 is the row of the bays, 10 that of the tubes. The edited row wins and the other one is
    // cleared.
    int Row;
    const char* Typed;
    int16_t BaysAfter, TubesAfter;
};

class BaysAndTubes : public ItemEditorTest, public ::testing::WithParamInterface<ExclusionCase> {};

// Both results are checked in each case, so a rule that cleared the wrong side, or both, would
// fail.
TEST_P(BaysAndTubes, ExcludeEachOther) {
    const ExclusionCase& c = GetParam();
    Hull(1).SetFighterBays(c.Bays);
    Hull(1).SetMaxLaunchers(c.Tubes);
    ASSERT_TRUE(RunDialog(EditHull, EditRow(c.Row, std::string("type ") + c.Typed + "\n") + "key O\n"));
    EXPECT_EQ(Hull(1).FighterBays(), c.BaysAfter);
    EXPECT_EQ(Hull(1).MaxLaunchers(), c.TubesAfter);
}

// With 5 bays and 3 tubes, typing -1 for the bays is refused and 5 stays; both are then still
// non-zero, so the tubes go to 0. Typing 0 beside 4 tubes clears nothing, since one side is
// already 0.
INSTANTIATE_TEST_SUITE_P(Cases, BaysAndTubes,
                         ::testing::Values(ExclusionCase{"BaysClearTubes", 0, 4, 9, "10", 10, 0},
                                           ExclusionCase{"TubesClearBays", 10, 0, 10, "2", 0, 2},
                                           ExclusionCase{"ZeroBaysLeaveTubes", 0, 4, 9, "0", 0, 4},
                                           ExclusionCase{"ZeroTubesLeaveBays", 10, 0, 10, "0", 10, 0},
                                           ExclusionCase{"RefusedBaysStillClearTubes", 5, 3, 9, "-1", 5, 0},
                                           ExclusionCase{"RefusedTubesStillClearBays", 5, 3, 10, "-1", 0, 3}),
                         [](const ::testing::TestParamInfo<ExclusionCase>& param) { return std::string(param.param.Name); });

// --- Stepping, confirming and leaving ----------------------------------------------------

TEST_F(ItemEditorTest, OkWithoutAnEditChangesNothing) {
    // A copy, not a reference: the dialogs below write to the record itself.
    const HullRecord before = Hull(1);
    // The first Enter opens the name field, the first Esc closes that field and the second Esc
    // closes the dialog.
    ASSERT_TRUE(RunDialog(EditHull, "key Enter\nkey Esc\nkey Esc\n"));  // an edit, then Esc
    EXPECT_FALSE(ShipList.Modified) << "a field left with Esc changes nothing";
    ASSERT_TRUE(RunDialog(EditHull, "key Enter\nkey Enter\nkey o\n"));  // the name typed again as it was
    EXPECT_FALSE(ShipList.Modified) << "Ok after an edit to the same value changes nothing";
    ASSERT_TRUE(RunDialog(EditHull, "key Down\nkey o\n"));  // a small o is O
    // Comparing the raw bytes covers all fields of the record at once, also those without a row.
    EXPECT_EQ(Hull(1).Bytes, before.Bytes);
    EXPECT_FALSE(ShipList.Modified);
}

// Stepping stores the working copy before it loads the next hull, so the edit of hull 105 survives
// although Ok is pressed on hull 1. 105 is the last hull, and Right wraps from it to 1.
TEST_F(ItemEditorTest, RightOnTheLastHullStoresItAndShowsTheFirst) {
    Editor.CurrentHull = 105;
    ASSERT_TRUE(RunDialog(EditHull, EditRow(4, "type 55\n") + "key Right\nkey O\n"));
    EXPECT_EQ(Hull(105).Mass(), 55);
    EXPECT_EQ(Editor.CurrentHull, 1);
}

// With 9 engines and 10 torpedoes, Left on item 1 goes to the last one. The torpedo keys run 1,
// 10, 9, 10, which crosses the wrap once and then steps both ways inside the list. Esc does not
// take back the step to engine 9.
TEST_F(ItemEditorTest, LeftOnTheFirstEngineShowsTheLast) {
    ASSERT_TRUE(RunDialog(EditEngine, "key Left\nkey Esc\n"));
    EXPECT_EQ(Editor.CurrentEngine, 9);
    ASSERT_TRUE(RunDialog(EditTorpedo, "key Left\nkey Left\nkey Right\nkey O\n"));
    EXPECT_EQ(Editor.CurrentTorpedo, 10);
}

// The step to hull 2 has already stored the 77, so Esc drops just the 88 typed after it. The
// current hull stays 2, as a step is not undone either.
TEST_F(ItemEditorTest, EscAfterAStepKeepsTheItemBeforeTheStep) {
    const int16_t secondMass = Hull(2).Mass();
    ASSERT_TRUE(RunDialog(EditHull, EditRow(4, "type 77\n") + "key Right\n" +
                                        // The highlight stays on row 4 across the step.
                                        "key Enter\ntype 88\nkey Enter\nkey Esc\n"));
    EXPECT_EQ(Hull(1).Mass(), 77);
    EXPECT_EQ(Hull(2).Mass(), secondMass);
    EXPECT_EQ(Editor.CurrentHull, 2);
}

TEST_F(ItemEditorTest, TheHighlightWrapsFromTheFirstRowToTheLast) {
    // EditRow(1, ...) adds no steps down, so it edits the row that Up has reached: row 14, the
    // cost.
    ASSERT_TRUE(RunDialog(EditHull, "key Up\n" + EditRow(1, "type 55\n") + "key O\n"));
    EXPECT_EQ(Hull(1).Cost(), 55) << "Up on row 1 went to row 14";
    EXPECT_EQ(Pixel(60, 14 * 15 + 60 + 5), 9) << "row 14 drawn highlighted";
    EXPECT_EQ(Pixel(60, 1 * 15 + 60 + 5), 7) << "row 1 drawn normal";
}

// --- The hull clipboard ------------------------------------------------------------------

TEST_F(ItemEditorTest, PasteAndSwapDoNothingBeforeACopy) {
    // Ins pastes, Alt+Ins swaps and Ctrl+Ins copies. Without an earlier copy the first two must
    // leave the hull alone and not fill it with an empty record.
    Editor.CurrentHull = 6;
    const HullRecord before = Hull(6);
    ASSERT_TRUE(RunDialog(EditHull, "key Ins\nkey Alt+Ins\nkey O\n"));
    EXPECT_EQ(Hull(6).Bytes, before.Bytes);
    EXPECT_FALSE(ShipList.Modified);
}

TEST_F(ItemEditorTest, CopyStepPasteMakesAnExactCopy) {
    Editor.CurrentHull = 5;
    // A number set on purpose, so that the later check shows the picture travelling with the
    // record.
    Hull(5).SetPictureNumber(17);
    // The working copy is what is copied: an edit made before Ctrl+Ins goes along.
    ASSERT_TRUE(RunDialog(EditHull, EditRow(1, "type copia\n") + "key Ctrl+Ins\nkey Right\nkey Ins\nkey O\n"));
    EXPECT_EQ(Hull(5).DisplayName(), "COPIA");
    // Right has stored hull 5 with its new name and Ok has stored hull 6, so both records can be
    // compared in the list itself.
    EXPECT_EQ(Hull(6).Bytes, Hull(5).Bytes);
    EXPECT_EQ(Hull(6).PictureNumber(), 17);
    EXPECT_EQ(Editor.CurrentHull, 6);
    EXPECT_TRUE(ShipList.Modified);
    EXPECT_EQ(Editor.LoadedPictureHull, 6) << "the pasted picture was read afresh for hull 6";
}

TEST_F(ItemEditorTest, SwapExchangesTheCopyAndTheClipboard) {
    Editor.CurrentHull = 5;
    // Both are copied beforehand, because the swap changes hull 6 and the clipboard together.
    const HullRecord five = Hull(5), six = Hull(6);
    ASSERT_TRUE(RunDialog(EditHull, "key Ctrl+Ins\nkey Right\nkey Alt+Ins\nkey O\n"));
    EXPECT_EQ(Hull(6).Bytes, five.Bytes);
    EXPECT_EQ(Editor.HullClipboard.Bytes, six.Bytes);
}

// The clipboard is kept in Editor and not in the dialog, so Esc does not empty it and a second run
// can paste from it.
TEST_F(ItemEditorTest, TheClipboardOutlivesTheDialog) {
    Editor.CurrentHull = 5;
    ASSERT_TRUE(RunDialog(EditHull, "key Ctrl+Ins\nkey Esc\n"));
    EXPECT_FALSE(ShipList.Modified) << "a copy changes nothing";
    Editor.CurrentHull = 9;
    ASSERT_TRUE(RunDialog(EditHull, "key Ins\nkey O\n"));
    EXPECT_EQ(Hull(9).Bytes, Hull(5).Bytes);
}

// --- Picture numbers ---------------------------------------------------------------------

struct PictureCase {
    const char* Name;
    int16_t Start;
    // Script lines before the closing O; the picture keys and plates work without an open field.
    std::string Script;
    int16_t Expected;
};

class PictureNumbers : public ItemEditorTest, public ::testing::WithParamInterface<PictureCase> {};

// The start number is set before StartChangeHistory, so that Modified tells whether the dialog
// moved away from it.
TEST_P(PictureNumbers, RunFrom1To151AndWrap) {
    Hull(1).SetPictureNumber(GetParam().Start);
    StartChangeHistory();
    ASSERT_TRUE(RunDialog(EditHull, GetParam().Script + "key O\n"));
    EXPECT_EQ(Hull(1).PictureNumber(), GetParam().Expected);
    EXPECT_EQ(ShipList.Modified, GetParam().Expected != GetParam().Start);
}

// The numbers form a ring from 1 to 151 without a 0. Each plate is clicked at two opposite
// corners, which checks its extent as well as its direction: left goes 150, 151, 1 and right goes
// 2, 1, 151.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureNumbers,
    ::testing::Values(PictureCase{"PgDnOn1Gives151", 1, "key PgDn\n", 151},
                      PictureCase{"PgUpOn151Gives1", 151, "key PgUp\n", 1},
                      PictureCase{"UpUpDown", 10, "key PgUp\nkey PgUp\nkey PgDn\n", 11},
                      // The left-triangle plate raises the number, the right-triangle one lowers it.
                      PictureCase{"LeftPlateRaises", 150, Click(500, 182) + Click(514, 196), 1},
                      PictureCase{"RightPlateLowers", 2, Click(518, 182) + Click(532, 196), 151}),
    [](const ::testing::TestParamInfo<PictureCase>& param) { return std::string(param.param.Name); });

// The picture as the panel shows it at (30, 105) and the editor at (430, 80).
std::vector<std::string> PictureRows(int x, int y) {
    // One string per pixel row, 94 rows of 105 pixels, holding palette indexes. Equal rows do not
    // prove equal colours, so the palette has to be compared separately.
    std::vector<std::string> rows;
    for (int row = 0; row < 94; ++row) rows.push_back(Row(x, y + row, 105));
    return rows;
}

TEST_F(ItemEditorTest, EscShowsTheStoredPictureAgain) {
    Hull(1).SetPictureNumber(1);  // the sample's picture 151 has other colours
    ShowList(1);
    // Taken from the main panel, which shows the stored picture, as the reference for what the
    // editor must show after Esc.
    const auto palette = platform::TheScreen().Palette;
    const auto picture = PictureRows(30, 105);
    EXPECT_FALSE(RunDialog(EditHull, "key PgDn\n"));
    // Proves that PgDn, from picture 1 to 151, really changes palette and pixels. Without these
    // two checks the comparisons after Esc could pass with a picture that never changed.
    ASSERT_NE(platform::TheScreen().Palette, palette);
    ASSERT_NE(PictureRows(430, 80), picture);
    ASSERT_TRUE(RunDialog(EditHull, "key PgDn\nkey Esc\n"));
    EXPECT_EQ(platform::TheScreen().Palette, palette);
    EXPECT_EQ(PictureRows(430, 80), picture);
    EXPECT_EQ(Hull(1).PictureNumber(), 1);
}

// --- Plates under the mouse --------------------------------------------------------------

// Hands the program one mouse reading per poll, as a hand too quick for the script
// would: pressed over a plate at one poll, released far from it at the next. When the
// readings run out the program ends with status 3.
class SteppedMouse final : public platform::Backend {
public:
    explicit SteppedMouse(std::vector<platform::InputState> readings) : readings_(std::move(readings)) {}
    // Replaces the whole input state at each call. The end is tested first, so no reading is taken
    // past the last one; the exception then leaves the dialog's loop, which would otherwise wait
    // for ever.
    void Poll() override {
        if (next_ >= readings_.size()) throw platform::ProgramEnd{3};
        platform::TheInput() = readings_[next_++];
    }

private:
    std::vector<platform::InputState> readings_;
    size_t next_ = 0;
};

// Returns true when the dialog closed by itself and false when the readings ran out, the same
// meaning as RunDialog. Each call installs a new backend, which owns its readings and starts at
// the first.
bool RunWithReadings(const std::function<void()>& dialog, std::vector<platform::InputState> readings) {
    platform::SetBackend(std::make_unique<SteppedMouse>(std::move(readings)));
    try {
        dialog();
    } catch (const platform::ProgramEnd&) {
        return false;
    }
    return true;
}

// Given as x, y and buttons, where 1 is the left button held down. The point (490, 314) is the
// middle of the Ok plate; (300, 200) lies well outside it.
const platform::InputState OnOkPressed{490, 314, 1}, OffOk{300, 200, 0}, OffOkPressed{300, 200, 1}, OnOk{490, 314, 0};

// The outer bottom-right pixel of the Ok plate: the light frame of the pressed plate, the
// black outer edge of the raised one.
int OkPlateCorner() { return Pixel(541, 324); }

// Letting go outside neither fires the plate nor raises it; a new press elsewhere does raise it.
// Both runs end with the dialog open, so the corner pixel shows the last state drawn.
TEST_F(ItemEditorTest, OkReleasedOutsideStaysPressedUntilAPressOutside) {
    EXPECT_FALSE(RunWithReadings(EditHull, {OnOkPressed, OffOk, OffOk}));
    EXPECT_EQ(OkPlateCorner(), 15) << "still drawn pressed";
    EXPECT_FALSE(RunWithReadings(EditHull, {OnOkPressed, OffOk, OffOkPressed, OffOk}));
    EXPECT_EQ(OkPlateCorner(), 0) << "raised by the press outside";
}

// The plate stays armed after a release outside, so a pointer that returns with no button down
// closes the dialog. In the second run the press outside disarms it, and the same return does
// nothing.
TEST_F(ItemEditorTest, ComingBackOverThePressedPlateWithoutAButtonFiresIt) {
    EXPECT_TRUE(RunWithReadings(EditHull, {OnOkPressed, OffOk, OffOk, OnOk}));
    EXPECT_FALSE(RunWithReadings(EditHull, {OnOkPressed, OffOkPressed, OffOk, OnOk})) << "forgotten by the press outside";
}

struct PlateCase {
    const char* Name;
    std::string Script;
    // Whether the script alone closes the dialog, as Ok does; a step with an arrow leaves it open.
    bool Closes;
    int16_t HullAfter;
};

class PlateHits : public ItemEditorTest, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(PlateHits, CoverTheWholeRectangleWithBothEdges) {
    // Hull 2 has a neighbour on either side, so a step back gives 1, a step on gives 3 and no hit
    // leaves 2, without a wrap.
    Editor.CurrentHull = 2;
    EXPECT_EQ(RunDialog(EditHull, GetParam().Script), GetParam().Closes);
    EXPECT_EQ(Editor.CurrentHull, GetParam().HullAfter);
}

// The Ok plate takes clicks from (440, 305) to (540, 323), both corners included; (541, 324) is
// already its drawn frame and does not count. Previous runs from (513, 55) to (527, 69), and x 529
// falls in the gap before the next arrow. In the sliding case the release is over the second
// arrow, so hull 3 appears and not hull 1.
INSTANTIATE_TEST_SUITE_P(Cases, PlateHits,
                         ::testing::Values(PlateCase{"OkTopLeft", Click(440, 305), true, 2},
                                           PlateCase{"OkBottomRight", Click(540, 323), true, 2},
                                           PlateCase{"BesideOk", Click(541, 324), false, 2},
                                           PlateCase{"RightButtonOnOk", RightClick(490, 314), false, 2},
                                           PlateCase{"PreviousTopLeft", Click(513, 55), false, 1},
                                           PlateCase{"PreviousBottomRight", Click(527, 69), false, 1},
                                           PlateCase{"NextBottomRight", Click(545, 69), false, 3},
                                           PlateCase{"BetweenTheArrows", Click(529, 60), false, 2},
                                           // Sliding onto another plate with the button down moves the press there.
                                           PlateCase{"SlidingOntoTheOtherArrow",
                                                     "move 520 60\npress\nmove 538 60\nrelease\n", false, 3}),
                         [](const ::testing::TestParamInfo<PlateCase>& param) { return std::string(param.param.Name); });

}  // namespace
