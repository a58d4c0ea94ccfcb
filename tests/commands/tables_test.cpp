// --csv and --json read back by real parsers: Python's csv module and nlohmann::json.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "command_support.h"

namespace {

using namespace support;
using Json = nlohmann::json;

// A list whose names need the quoting of CSV and the escapes of JSON.
std::string OddFolder(const TempFolder& temp) {
    // Records count from 1 here, so hull 1 becomes the first row under the CSV headings and item 0
    // of the JSON array.
    commands::ListImage image = SampleImage();
    // Holds a comma, quotes and byte 0x85, which both tests expect back as the UTF-8 pair C3 A0.
    image.List.Hulls[1].SetName("VIRGOLA, \"CITATA\" \x85");
    image.List.Hulls[2].SetCargo(-5);
    // The literal is split because a hex escape takes every hex digit that follows it, and f, e
    // and d are hex digits.
    image.List.Engines[1].SetName("Line\x0A" "feed");  // shows as the graphic of byte 10
    CorrectFiller(image.List);
    WriteHostListFiles(temp.Path("list"), EncodeShipList(image.List));
    // copy_file without options fails on an existing target, so this relies on WriteHostListFiles
    // leaving RACE.NM unwritten.
    fs::copy_file(SampleFolder() + "/RACE.NM", temp.Path("list/RACE.NM"));
    return temp.Path("list");
}

TEST(Csv, FilesReadBackByPythonsCsvModule) {
    if (std::system("python3 -c 'import csv, json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 on this machine";
    TempFolder temp;
    const RunResult csv = RunKyrel({"--csv", OddFolder(temp), temp.Path("tables")});
    ASSERT_EQ(csv.Status, 0) << csv.Err;

    // Python reads every file with the csv module and hands the rows back as JSON.
    const std::string script = temp.Path("read.py");
    // strict=True makes the csv module raise on malformed quoting, and newline='' hands it the
    // line ends unchanged. utf-8-sig drops the byte order mark asserted just before, which would
    // otherwise stick to the first heading. An exception or a failed assert ends Python with a
    // nonzero status.
    WriteText(script,
              "import csv, json, sys\n"
              "out = {}\n"
              "for name in sys.argv[2:]:\n"
              "    raw = open(sys.argv[1] + '/' + name, 'rb').read()\n"
              "    assert raw.startswith(b'\\xef\\xbb\\xbf') and raw.endswith(b'\\r\\n')\n"
              "    with open(sys.argv[1] + '/' + name, newline='', encoding='utf-8-sig') as f:\n"
              "        out[name] = list(csv.reader(f, strict=True))\n"
              "json.dump(out, open(sys.argv[1] + '/rows.json', 'w'))\n");
    // argv[1] is the folder and the rest are file names. Stopping here on failure avoids parsing a
    // rows.json that was never completed.
    ASSERT_EQ(std::system(("python3 " + script + " " + temp.Path("tables") +
                           " hulls.csv engines.csv beams.csv torpedoes.csv truehull.csv")
                              .c_str()),
              0);
    const Json rows = Json::parse(ReadText(temp.Path("tables/rows.json")));

    const auto& hulls = rows["hulls.csv"];
    // Row 0 holds the headings, so 106 rows are 105 hulls and row n is hull n.
    ASSERT_EQ(hulls.size(), 106u);
    EXPECT_EQ(hulls[0][0], "number");
    EXPECT_EQ(hulls[0][1], "name");
    EXPECT_EQ(hulls[0].size(), 17u);
    EXPECT_EQ(hulls[1][1], "VIRGOLA, \"CITATA\" \xC3\xA0");
    EXPECT_EQ(hulls[2][12], "-5");  // cargo
    EXPECT_EQ(hulls[0][12], "cargo");
    EXPECT_EQ(rows["engines.csv"].size(), 10u);
    EXPECT_EQ(rows["engines.csv"][1][1], "Line\xE2\x97\x99" "feed");
    EXPECT_EQ(rows["beams.csv"].size(), 11u);
    EXPECT_EQ(rows["torpedoes.csv"].size(), 11u);
    const auto& races = rows["truehull.csv"];
    ASSERT_EQ(races.size(), 12u);
    // Four leading columns and 20 slots: slot s sits in column s + 3, so slot 1 is column 4 and
    // slot 20 is column 23.
    EXPECT_EQ(races[0].size(), 24u);
    EXPECT_EQ(races[0][1], "full_name");
    // A fresh sample serves as the reference for races, since OddFolder edits only hulls and an
    // engine.
    const commands::ListImage sample = SampleImage();
    EXPECT_EQ(races[3][1], sample.List.RaceFullNames[3]);
    EXPECT_EQ(races[3][2], sample.List.RaceNames[3]);
    EXPECT_EQ(races[3][3], sample.List.RaceAdjectives[3]);
    EXPECT_EQ(races[3][4], std::to_string(sample.List.Assignment(3, 1)));
}

TEST(Json, TheWholeListWithTheDumpsFieldNames) {
    TempFolder temp;
    const std::string folder = OddFolder(temp);
    const RunResult json = RunKyrel({"--json", folder});
    ASSERT_EQ(json.Status, 0) << json.Err;
    const Json document = Json::parse(json.Out);
    // The loop takes its expected values from the same folder loaded here; the literal checks
    // after it do not depend on that loader.
    const commands::ListImage image = commands::LoadFolder(folder);

    EXPECT_EQ(document["version"], 2);
    for (const RecordKind kind : RecordKinds) {
        const auto& items = document[std::string(RecordPlural(kind))];
        ASSERT_EQ(items.size(), static_cast<size_t>(RecordCount(kind)));
        for (int item = 1; item <= RecordCount(kind); ++item) {
            const auto& object = items[static_cast<size_t>(item - 1)];
            EXPECT_EQ(object["number"], item);
            const uint8_t* record = commands::RecordData(image.List, kind, item);
            for (const RecordField& field : RecordFields(kind)) {
                const auto& value = object[std::string(field.Key)];
                if (field.Kind == FieldKind::Name)
                    EXPECT_EQ(value, commands::NameText(record, field));
                else
                    EXPECT_EQ(value, FieldValue(field, record)) << field.Key;
            }
        }
    }
    EXPECT_EQ(document["hulls"][0]["name"], "VIRGOLA, \"CITATA\" \xC3\xA0");
    EXPECT_EQ(document["hulls"][1]["cargo"], -5);
    EXPECT_EQ(document["races"].size(), 11u);
    EXPECT_EQ(document["races"][10]["slots"].size(), 20u);
    EXPECT_EQ(document["files"]["TORPSPEC.DAT"]["filler"].size(), 90u);
    EXPECT_EQ(document["checksum"]["sum"], 338817);

    // To a file: the same document.
    ASSERT_EQ(RunKyrel({"--json", folder, temp.Path("list.json")}).Status, 0);
    // Compared as text rather than parsed, so spacing and key order must match as well.
    EXPECT_EQ(ReadText(temp.Path("list.json")), json.Out);
}

}  // namespace
