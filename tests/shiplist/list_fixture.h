// Small ship list folders built in temporary directories, for the tests of the list's
// files. The contents are made up here, field by field, so that a failing test names
// the hull or the byte that differs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/record_fields.h"
#include "shiplist/ship_list.h"
#include "support/state_folder.h"

namespace fixture {

using Bytes = std::vector<uint8_t>;

// The run's scratch files as the host holds them (the folder is made when needed).
inline std::string ScratchHost(const std::string& name) {
    platform::ScratchFile(name);
    return platform::ScratchFolder() + "/" + name;
}
inline Bytes ReadScratch(const std::string& name) {
    std::ifstream in(ScratchHost(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void WriteScratch(const std::string& name, const Bytes& bytes) {
    std::ofstream out(ScratchHost(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh host directory, removed again at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kyrel-shiplist-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        HostPath = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(HostPath, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(HostPath, ignored);
    }

    // The folder as the program names it: a DOS path ending with "\".
    std::string Dos() const { return platform::DosPath(HostPath) + "\\"; }
    std::string Host(const std::string& name) const { return HostPath + "/" + name; }

    void Write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(Host(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes Read(const std::string& name) const {
        std::ifstream in(Host(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(Host(name)); }

    std::string HostPath;
};

// The bytes of the five files of a list.
struct ListFiles {
    Bytes TrueHull, HullSpec, EngSpec, TorpSpec, BeamSpec;
};

inline void PutWord(Bytes& bytes, std::size_t offset, int16_t value) {
    PutInt16(bytes.data() + offset, value);
}

inline void PutText(Bytes& bytes, std::size_t offset, std::size_t width, const std::string& text) {
    PutName(bytes.data() + offset, width, text);
}

// The field key of the record of kind that starts at recordAt in bytes, set to value;
// its place and width are the field table's.
inline void PutField(Bytes& bytes, std::size_t recordAt, RecordKind kind, std::string_view key, int32_t value) {
    SetFieldValue(FieldByKey(kind, key), bytes.data() + recordAt, value);
}
inline void PutNameField(Bytes& bytes, std::size_t recordAt, RecordKind kind, const std::string& name) {
    const RecordField& field = FieldByKey(kind, "name");
    PutText(bytes, recordAt + static_cast<std::size_t>(field.Offset), static_cast<std::size_t>(field.Length), name);
}

// Calls set(field) for each 16-bit field of kind, in record order.
template <typename Set>
void ForEachWordField(RecordKind kind, Set set) {
    for (const RecordField& field : RecordFields(kind))
        if (field.Kind == FieldKind::Int16) set(field);
}

// A list of made-up items with varied figures. Each race's row holds a few hulls and
// then empty slots, so that the empty-slot pass of a save leaves it as it is. The filler
// bytes are those given.
inline ListFiles MakeList(uint8_t engineFillerByte = 7, uint8_t torpedoFillerByte = 9) {
    ListFiles files;
    files.TrueHull.assign(AssignmentFileSize, 0);
    for (int race = 1; race <= RaceCount; ++race)
        for (int slot = 1; slot <= race % 7 + 3; ++slot)
            PutWord(files.TrueHull, 40 * (race - 1) + 2 * (slot - 1),
                    static_cast<int16_t>((race * 9 + slot * 5) % 105 + 1));

    files.HullSpec.assign(HullFileSize, 0);
    for (int hull = 1; hull <= HullCount; ++hull) {
        const std::size_t at = HullRecord::Size * static_cast<std::size_t>(hull - 1);
        PutNameField(files.HullSpec, at, RecordKind::Hull, "Hull " + std::to_string(hull));
        ForEachWordField(RecordKind::Hull, [&](const RecordField& field) {
            PutField(files.HullSpec, at, RecordKind::Hull, field.Key, (hull * 37 + field.Offset * 11) % 200);
        });
    }

    files.EngSpec.assign(EngineFileSize, engineFillerByte);
    for (int engine = 1; engine <= EngineCount; ++engine) {
        const std::size_t at = EngineRecord::Size * static_cast<std::size_t>(engine - 1);
        PutNameField(files.EngSpec, at, RecordKind::Engine, "Drive " + std::to_string(engine));
        ForEachWordField(RecordKind::Engine, [&](const RecordField& field) {
            PutField(files.EngSpec, at, RecordKind::Engine, field.Key, engine * 3);
        });
        for (int warp = 1; warp <= 9; ++warp)
            PutField(files.EngSpec, at, RecordKind::Engine, "fuel_warp_" + std::to_string(warp),
                     100 * warp * warp / engine);
    }

    files.TorpSpec.assign(TorpedoFileSize, torpedoFillerByte);
    for (int torpedo = 1; torpedo <= TorpedoCount; ++torpedo) {
        const std::size_t at = TorpedoRecord::Size * static_cast<std::size_t>(torpedo - 1);
        PutNameField(files.TorpSpec, at, RecordKind::Torpedo, "Launcher " + std::to_string(torpedo));
        ForEachWordField(RecordKind::Torpedo, [&](const RecordField& field) {
            PutField(files.TorpSpec, at, RecordKind::Torpedo, field.Key, torpedo * 4 + 1);
        });
    }

    files.BeamSpec.assign(BeamFileSize, 0);
    for (int beam = 1; beam <= BeamCount; ++beam) {
        const std::size_t at = BeamRecord::Size * static_cast<std::size_t>(beam - 1);
        PutNameField(files.BeamSpec, at, RecordKind::Beam, "Beam " + std::to_string(beam));
        ForEachWordField(RecordKind::Beam, [&](const RecordField& field) {
            PutField(files.BeamSpec, at, RecordKind::Beam, field.Key, beam * 6 + 2);
        });
    }
    return files;
}

inline void WriteList(const TempFolder& folder, const ListFiles& files) {
    folder.Write("TRUEHULL.DAT", files.TrueHull);
    folder.Write("HULLSPEC.DAT", files.HullSpec);
    folder.Write("ENGSPEC.DAT", files.EngSpec);
    folder.Write("TORPSPEC.DAT", files.TorpSpec);
    folder.Write("BEAMSPEC.DAT", files.BeamSpec);
}

inline ListFiles ReadList(const TempFolder& folder) {
    return {folder.Read("TRUEHULL.DAT"), folder.Read("HULLSPEC.DAT"), folder.Read("ENGSPEC.DAT"),
            folder.Read("TORPSPEC.DAT"), folder.Read("BEAMSPEC.DAT")};
}

inline int64_t ByteSum(const Bytes& bytes) { return std::accumulate(bytes.begin(), bytes.end(), int64_t{0}); }

// The sum the game checks: the four *SPEC.DAT files, TRUEHULL.DAT not counted.
inline int64_t ChecksumFilesSum(const ListFiles& files) {
    return ByteSum(files.HullSpec) + ByteSum(files.EngSpec) + ByteSum(files.TorpSpec) +
           ByteSum(files.BeamSpec);
}

// Every test starts from a fresh platform and list, with a folder of its own as the
// DataFolder. (The editor's tests add the window library as start-up leaves it:
// tests/editor/list_screen_fixture.h.)
class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::UseTestStateFolder();
        platform::ResetPlatform();
        ResetShipList();
        Folder.DataFolder = Data.Dos();
    }
    TempFolder Data;
};

// Hull 5 as the export tests know it: a name of the full 20 characters, a cargo of -1
// and figures of every width.
inline void PutExportedHull() {
    HullRecord& hull = ShipList.Hulls[5];
    hull.SetName("Medium Deep Space Fr");  // 20 characters
    hull.SetPictureNumber(12);
    hull.SetTechLevel(3);
    hull.SetEngineCount(2);
    hull.SetMass(150);
    hull.SetCargo(-1);
    hull.SetFuelTank(260);
    hull.SetCrew(180);
    hull.SetMaxBeams(4);
    hull.SetFighterBays(0);
    hull.SetMaxLaunchers(2);
    hull.SetTritanium(60);
    hull.SetDuranium(30);
    hull.SetMolybdenum(25);
    hull.SetCost(140);
}

}  // namespace fixture
