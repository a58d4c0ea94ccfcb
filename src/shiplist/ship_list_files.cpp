// Reading the five ship list files of a folder into the ShipList, and writing them back.
#include "shiplist/ship_list_files.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "i18n/translate.h"
#include "platform/platform.h"
#include "platform/transaction.h"
#include "shiplist/checksum.h"
#include "shiplist/file_handle.h"
#include "shiplist/hull_functions.h"
#include "shiplist/hull_function_writer.h"
#include "shiplist/race_names.h"
#include "shiplist/ship_list.h"

namespace {

// Copies count bytes at position of bytes into buffer; what bytes does not hold reads as
// fill. Returns the number of bytes that were there.
size_t CopyPadded(const std::vector<uint8_t>& bytes, size_t position, uint8_t* buffer, size_t count, uint8_t fill) {
    std::fill(buffer, buffer + count, fill);
    if (position >= bytes.size()) return 0;
    const size_t there = std::min(count, bytes.size() - position);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position), there, buffer);
    return there;
}

void DecodeRaceNameFile(const std::optional<std::vector<uint8_t>>& file, ShipListData& list) {
    SetRaceNames(list, file ? DecodeRaceNames(*file) : BuiltInRaceNames());
}

void DecodeAssignment(const std::vector<uint8_t>& file, ShipListData& list) {
    std::array<uint8_t, AssignmentFileSize> bytes{};
    CopyPadded(file, 0, bytes.data(), bytes.size(), 0);
    for (int race = 1; race <= RaceCount; ++race) {
        list.EmptySlots[race] = 0;
        for (int slot = 1; slot <= SlotCount; ++slot) {
            const int16_t hull = GetInt16(bytes.data() + 40 * (race - 1) + 2 * (slot - 1));
            list.Assignment(race, slot) = hull;
            if (hull == 0) ++list.EmptySlots[race];
        }
    }
}

// One of the four record files: its records, then its filler, then the byte sum of what the file holds
// of its own size. A file shorter than its size reads as zeros and counts only the
// bytes it has.
template <typename Record, std::size_t N>
void DecodeRecordFile(const std::vector<uint8_t>& file, std::array<Record, N>& records, std::span<uint8_t> filler,
                    int32_t& checksum) {
    constexpr int count = static_cast<int>(N) - 1;
    for (int i = 1; i <= count; ++i)
        CopyPadded(file, Record::Size * static_cast<size_t>(i - 1), records[i].Bytes.data(), Record::Size, 0);
    const std::size_t recordsSize = Record::Size * static_cast<std::size_t>(count);
    if (!filler.empty()) CopyPadded(file, recordsSize, filler.data(), filler.size(), 0);
    const size_t there = std::min(file.size(), recordsSize + filler.size());
    for (size_t i = 0; i < there; ++i) checksum += file[i];
}

// The scratch copy of one group of records that the checksum reuses.
template <typename Record, std::size_t N>
void WriteScratchFile(const char* scratchName, const std::array<Record, N>& records,
                      const ProgressReport& progress) {
    constexpr int count = static_cast<int>(N) - 1;
    FileHandle scratch(platform::OpenForUpdate(platform::ScratchFile(scratchName)));
    for (int i = 1; i <= count; ++i) {
        if (progress) progress(i, count);
        const int64_t position = static_cast<int64_t>(Record::Size) * (i - 1);
        platform::WriteAt(scratch.Get(), position, records[i].Bytes.data(), Record::Size);
    }
    scratch.Close();
}

// A side file (RACE.NM, HCONFIG.HST): its bytes, or nothing when there is no such file.
// One that exists but cannot be read is treated as absent: the list can be edited
// without it, and the editor says which file it was and why.
std::optional<std::vector<uint8_t>> SideFile(const std::string& folder, const char* name, ShipListFiles& files) {
    const std::string path = folder + name;
    try {
        if (!platform::FileExists(path)) return std::nullopt;
        return platform::ReadWholeFile(path);
    } catch (const platform::Failure& failure) {
        files.Unreadable.emplace_back(path, failure.Code);
        return std::nullopt;
    }
}

// The host switches: the first 336 bytes of HCONFIG.HST, missing bytes as 0. The word at
// 328 (fuel made while moving through space) is an amount to the host; the editor only
// asks whether it is on, so a positive amount becomes 1.
void DecodeHostConfig(const std::vector<uint8_t>& file, ShipListData& list) {
    std::array<uint8_t, HostConfigBytes> bytes{};
    CopyPadded(file, 0, bytes.data(), bytes.size(), 0);
    for (int word = 0; word < HostConfigWords; ++word) list.HostConfig[word] = GetInt16(bytes.data() + 2 * word);
    int16_t& spaceFuel = list.HostConfig[328 / 2];
    if (spaceFuel > 0) spaceFuel = 1;
}

template <typename Record, std::size_t N>
void AppendRecords(std::vector<uint8_t>& bytes, const std::array<Record, N>& records) {
    for (std::size_t i = 1; i < N; ++i) bytes.insert(bytes.end(), records[i].Bytes.begin(), records[i].Bytes.end());
}

// What the file at path holds; nothing when there is no such file yet. Any other failure
// (an unreadable file, a missing folder) stops the save before the file is touched.
std::vector<uint8_t> ExistingContent(const std::string& path) {
    try {
        return platform::ReadWholeFile(path);
    } catch (const platform::Failure& failure) {
        if (failure.Code == platform::FileNotFound) return {};
        throw;
    }
}

// The bytes of one file as a save writes it: the list's bytes from offset 0 over what
// an existing file holds beyond them (which the list does not know and must keep).
platform::FileContent SavedFile(const std::string& folder, const std::string& name, std::vector<uint8_t> bytes,
                                bool keepTail) {
    if (keepTail) {
        std::vector<uint8_t> content = ExistingContent(folder + name);
        if (content.size() > bytes.size()) bytes.insert(bytes.end(), content.begin() + static_cast<std::ptrdiff_t>(bytes.size()), content.end());
    }
    return {name, std::move(bytes)};
}

// The five files, in the order of the game's own writing.
std::vector<platform::FileContent> SavedFiles(const std::string& folder, const ListFileBytes& bytes, bool keepTails) {
    std::vector<platform::FileContent> files;
    for (int file = 0; file < ListFileCount; ++file)
        files.push_back(SavedFile(folder, ShipListFileNames[static_cast<size_t>(file)], bytes[static_cast<size_t>(file)],
                                  keepTails));
    return files;
}

}  // namespace

ShipListFiles ReadShipListFiles(const std::string& folder) {
    ShipListFiles files;
    files.RaceNames = SideFile(folder, "RACE.NM", files);
    for (int file = 0; file < ListFileCount; ++file)
        files.ListFiles[static_cast<size_t>(file)] = platform::ReadWholeFile(folder + ShipListFileNames[static_cast<size_t>(file)]);
    files.HostConfig = SideFile(folder, "HCONFIG.HST", files);
    return files;
}

void DecodeShipList(const ShipListFiles& files, ShipListData& list) {
    DecodeRaceNameFile(files.RaceNames, list);
    DecodeListFiles(files.ListFiles, list);
    if (files.HostConfig) DecodeHostConfig(*files.HostConfig, list);
}

void DecodeListFiles(const ListFileBytes& files, ShipListData& list) {
    DecodeAssignment(files[TrueHullFile], list);
    list.Checksum = 0;
    DecodeRecordFile(files[HullSpecFile], list.Hulls, {}, list.Checksum);
    DecodeRecordFile(files[EngSpecFile], list.Engines, list.EngineFiller, list.Checksum);
    DecodeRecordFile(files[TorpSpecFile], list.Torpedoes, list.TorpedoFiller, list.Checksum);
    DecodeRecordFile(files[BeamSpecFile], list.Beams, {}, list.Checksum);
}

ListFileBytes EncodeShipList(const ShipListData& list) {
    ListFileBytes files;
    std::vector<uint8_t>& assignment = files[TrueHullFile];
    assignment.resize(AssignmentFileSize);
    for (int race = 1; race <= RaceCount; ++race)
        for (int slot = 1; slot <= SlotCount; ++slot)
            PutInt16(assignment.data() + 40 * (race - 1) + 2 * (slot - 1), list.Assignment(race, slot));
    AppendRecords(files[HullSpecFile], list.Hulls);
    AppendRecords(files[EngSpecFile], list.Engines);
    files[EngSpecFile].insert(files[EngSpecFile].end(), list.EngineFiller.begin(), list.EngineFiller.end());
    AppendRecords(files[TorpSpecFile], list.Torpedoes);
    files[TorpSpecFile].insert(files[TorpSpecFile].end(), list.TorpedoFiller.begin(), list.TorpedoFiller.end());
    AppendRecords(files[BeamSpecFile], list.Beams);
    return files;
}

void LoadShipList(const ProgressReport& progress) {
    Folder.UnreadableFiles.clear();
    const ShipListFiles files = ReadShipListFiles(Folder.DataFolder);
    Folder.UnreadableFiles = files.Unreadable;
    DecodeShipList(files, ShipList);
    WriteScratchFile("HULLSPEC.TMP", ShipList.Hulls, progress);
    WriteScratchFile("ENGSPEC.TMP", ShipList.Engines, {});
    WriteScratchFile("TORPSPEC.TMP", ShipList.Torpedoes, {});
    WriteScratchFile("BEAMSPEC.TMP", ShipList.Beams, {});
    // Hull names in the PHost files refer to the hulls just read.
    ReadHullFunctions();
}

// It is not a full compaction: behind a run of empty slots a hull moves one slot only
// (0, 0, 7 becomes 0, 7, 0), and the next save moves it further.
void MoveHullsIntoEmptySlots(HullAssignment& assignment) {
    for (int race = 1; race <= RaceCount; ++race) {
        for (int slot = 1; slot < SlotCount; ++slot) {
            if (assignment(race, slot) == 0) {
                assignment(race, slot) = assignment(race, slot + 1);
                assignment(race, slot + 1) = 0;
            }
        }
    }
}

void WriteListFiles(const std::string& folder, const ListFileBytes& files,
                    const std::vector<platform::FileContent>& sideFiles) {
    std::vector<platform::FileContent> saved = SavedFiles(folder, files, true);
    saved.insert(saved.end(), sideFiles.begin(), sideFiles.end());
    platform::CommitFiles(folder, saved);
}

std::optional<platform::FileContent> RaceNamesFileFor(const std::string& folder, const ShipListData& list) {
    const std::string path = folder + "RACE.NM";
    const bool exists = platform::FileExists(path);
    std::vector<uint8_t> existing = exists ? platform::ReadWholeFile(path) : std::vector<uint8_t>{};
    const RaceNameTable names = RaceNamesOf(list);
    if (names == (exists ? DecodeRaceNames(existing) : BuiltInRaceNames())) return std::nullopt;
    return platform::FileContent{"RACE.NM", EncodeRaceNames(names, std::move(existing))};
}

void StoreShipList(const std::string& folder, const std::vector<platform::FileContent>& sideFiles) {
    MoveHullsIntoEmptySlots(ShipList.Assignment);
    WriteListFiles(folder, EncodeShipList(ShipList), sideFiles);
}

namespace {

// The bare DOS name of the hull-function file a save writes.
std::string HullFunctionFileName(const HullFunctionSource& source) {
    if (source.FileName.empty()) return "HULLFUNC.TXT";
    return source.FileName.substr(source.FileName.find_last_of('\\') + 1);
}

std::string FolderOf(const std::string& dosPath) { return dosPath.substr(0, dosPath.find_last_of('\\') + 1); }

bool SameFolder(const std::string& a, const std::string& b) {
    try {
        return platform::HostPath(a + ".") == platform::HostPath(b + ".");
    } catch (const platform::Failure&) {
        return a == b;
    }
}

}  // namespace

SideFiles SideFilesOfSave(const std::string& folder) {
    SideFiles side;
    if (auto raceNames = RaceNamesFileFor(folder, ShipList)) side.Files.push_back(std::move(*raceNames));
    if (!HullFunctions.PhostGame) return side;
    const HullFunctionSource& source = HullFunctions.Source;
    const HullFunctionWriting writing =
        WriteHullFunctionText(source, HullFunctions.Hulls, ShipList.Hulls, HullFunctions.ReadWith.get());
    if (!writing.Fault.empty()) {
        side.Fault = writing.Fault;
        side.Files.clear();
        return side;
    }
    const bool home = !source.FileName.empty() && SameFolder(FolderOf(source.FileName), folder);
    if (home && !writing.Changed) return side;
    const std::string& text = writing.Changed ? writing.Text : source.Text();
    side.Files.push_back({HullFunctionFileName(source), std::vector<uint8_t>(text.begin(), text.end())});
    return side;
}

void NoteHullFunctionsSaved(const std::string& folder, const std::vector<platform::FileContent>& files) {
    if (!HullFunctions.PhostGame) return;
    const std::string name = HullFunctionFileName(HullFunctions.Source);
    for (const platform::FileContent& file : files) {
        if (file.Name != name) continue;
        const std::string text(file.Bytes.begin(), file.Bytes.end());
        HullFunctions.Source = ParseHullFunctionText(text, folder + name, name == "HULLFUNC.TXT");
        HullFunctions.ReadWith = std::make_shared<const HullRecords>(ShipList.Hulls);
    }
}

std::string KeepUnsavedEdits() {
    if (!ShipList.Modified) return {};
    try {
        // The list exactly as it is in memory: no empty-slot pass, no tails of the game's
        // files (which may be the very thing that cannot be read).
        std::vector<platform::FileContent> files = SavedFiles(Folder.DataFolder, EncodeShipList(ShipList), false);
        files.push_back({"RACE.NM", EncodeRaceNames(RaceNamesOf(ShipList), {})});
        // The hull functions as the file a save would write.
        if (HullFunctions.PhostGame) {
            const HullFunctionWriting writing =
                WriteHullFunctionText(HullFunctions.Source, HullFunctions.Hulls, ShipList.Hulls,
                                      HullFunctions.ReadWith.get());
            if (writing.Changed && writing.Fault.empty())
                files.push_back({HullFunctionFileName(HullFunctions.Source),
                                 std::vector<uint8_t>(writing.Text.begin(), writing.Text.end())});
        }
        return platform::KeepUnsavedFiles(Folder.DataFolder, files);
    } catch (...) {
        return {};
    }
}

bool RestoreUnsavedEdits(const platform::UnsavedFiles& unsaved) {
    std::array<const std::vector<uint8_t>*, ListFileCount> bytes{};
    for (const platform::FileContent& file : unsaved.Files)
        for (std::size_t i = 0; i < ShipListFileNames.size(); ++i)
            if (file.Name == ShipListFileNames[i]) bytes[i] = &file.Bytes;
    ListFileBytes files;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A kept file is the list's own part, whole: one cut short is a damaged set.
        if (bytes[i] == nullptr || bytes[i]->size() != ListFileSizes[i]) return false;
        files[i] = *bytes[i];
    }
    // Checksum: the sum the files would have, what the status line judges until the
    // next check.
    DecodeListFiles(files, ShipList);
    for (const platform::FileContent& file : unsaved.Files) {
        if (file.Name == "RACE.NM") SetRaceNames(ShipList, DecodeRaceNames(file.Bytes));
        // Edited hull functions: what that text gives; the file they change stays the
        // folder's, for the next save to change.
        if (file.Name == "HULLFUNC.TXT" || file.Name == "SHIPLIST.TXT") {
            const std::string text(file.Bytes.begin(), file.Bytes.end());
            HullFunctions.PhostGame = true;
            HullFunctions.Hulls = HullFunctionsFromText(text, file.Name, ShipList.Hulls).Hulls;
        }
    }
    ShipList.Modified = true;
    return true;
}
