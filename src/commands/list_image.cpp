// Lists as the commands see them: read from a folder or a dump, written as exact bytes.
#include "commands/list_image.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "commands/dump_format.h"
#include "i18n/translate.h"
#include "shiplist/failure_reason.h"
#include "platform/platform.h"
#include "platform/transaction.h"
#include "shiplist/text_export.h"
#include "shiplist/text_targets.h"

namespace commands {

// Starting point for ImageFromFiles as well, which then overwrites each Length with the size it
// actually read.
ListImage EmptyImage() {
    ListImage image;
    // The default Length of 0 would let FilesFromImage cut a file whose records are all zeros down
    // to nothing, so each file starts at its full list size.
    for (int file = 0; file < ListFileCount; ++file) image.Files[file].Length = ListFileSizes[file];
    return image;
}

// Splits what the files hold in two: DecodeShipList fills the records, and the loop keeps the
// sizes and surplus bytes that the records cannot express. FilesFromImage joins the two again.
ListImage ImageFromFiles(const ShipListFiles& files) {
    ListImage image = EmptyImage();
    DecodeShipList(files, image.List);
    image.HasRaceNames = files.RaceNames.has_value();
    for (int file = 0; file < ListFileCount; ++file) {
        const std::vector<uint8_t>& bytes = files.ListFiles[file];
        FileShape& shape = image.Files[file];
        // Length is the whole size, tail included. With a list size of 100, a file of 103 bytes
        // gives Length 103 and a Tail of 3, and one of 90 gives Length 90 and no Tail.
        shape.Length = bytes.size();
        if (bytes.size() > ListFileSizes[file])
            shape.Tail.assign(bytes.begin() + static_cast<std::ptrdiff_t>(ListFileSizes[file]), bytes.end());
    }
    return image;
}

ListFileBytes FilesFromImage(const ListImage& image) {
    ListFileBytes files = EncodeShipList(image.List);
    for (int file = 0; file < ListFileCount; ++file) {
        std::vector<uint8_t>& bytes = files[file];
        const FileShape& shape = image.Files[file];
        // The Length test must come first, since it keeps begin() + Length inside the vector. With
        // 100 encoded bytes and Length 90, the last 10 are dropped if all are zero; a single
        // nonzero byte among them, such as an edited record, keeps all 100. A Length above 100
        // only means there is a tail, so nothing is cut.
        if (shape.Length < bytes.size() &&
            std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(shape.Length), bytes.end(),
                        [](uint8_t b) { return b == 0; }))
            bytes.resize(shape.Length);
        bytes.insert(bytes.end(), shape.Tail.begin(), shape.Tail.end());
    }
    return files;
}

// Reads dosFolder's present RACE.NM through RaceNamesFileFor, so the result depends on the folder
// being written as well as on the image. An empty result means that there is nothing to write
// besides the list files.
std::vector<platform::FileContent> SideFilesFromImage(const ListImage& image, const std::string& dosFolder) {
    std::vector<platform::FileContent> files;
    if (image.RaceNamesGiven)
        if (auto raceNames = RaceNamesFileFor(dosFolder, image.List)) files.push_back(std::move(*raceNames));
    if (image.HullFunctions.PhostGame && !image.HullFunctionFileName.empty()) {
        const std::string& bytes = image.HullFunctions.Source.Text();
        // The name goes out in code page 437, whereas WriteOutputs expects host names in UTF-8 and
        // converts them itself.
        files.push_back({platform::Utf8ToCp437(image.HullFunctionFileName), std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    return files;
}

// The item number is used directly as the index, without subtracting one and without a range
// check, so callers must keep it between 1 and RecordCount(kind). The pointer leads into list
// itself and is good only as long as list is.
const uint8_t* RecordData(const ShipListData& list, RecordKind kind, int item) {
    switch (kind) {
        case RecordKind::Hull: return list.Hulls[static_cast<size_t>(item)].Bytes.data();
        case RecordKind::Engine: return list.Engines[static_cast<size_t>(item)].Bytes.data();
        case RecordKind::Beam: return list.Beams[static_cast<size_t>(item)].Bytes.data();
        case RecordKind::Torpedo: return list.Torpedoes[static_cast<size_t>(item)].Bytes.data();
    }
    // Reached only when kind holds a value outside the four cases.
    return nullptr;
}

uint8_t* RecordData(ShipListData& list, RecordKind kind, int item) {
    // The cast to const picks the other overload; without it this function would call itself
    // forever. Casting the const away again is valid because list came in as non-const.
    return const_cast<uint8_t*>(RecordData(static_cast<const ShipListData&>(list), kind, item));
}

// Trailing spaces are trimmed while the text is still in code page 437, and the conversion to
// UTF-8 comes last. The record pointer must be the start of a record of the kind that field
// belongs to, because Offset counts from there.
std::string NameText(const uint8_t* record, const RecordField& field) {
    return platform::Cp437ToUtf8(
        TrimTrailingSpaces(GetName(record + field.Offset, static_cast<std::size_t>(field.Length))));
}

void PrintFailure(std::ostream& err, const std::string& message) {
    err << "kyrel98: " << ShowableText(message) << '\n';
}

std::string ShowableText(std::string_view utf8) { return platform::EscapedText(utf8); }

// A listing is split before it is escaped: ShowableText would turn its line breaks into visible \n
// and run all the errors together. Lines of a listing get no program prefix.
void PrintFailure(std::ostream& err, const CommandFailure& failure) {
    if (failure.Listing) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = failure.Message.find('\n', start);
            // On the last line end is npos, and npos minus start is still more than what remains,
            // so substr takes the rest. For "a\nb" the first pass prints "a" and sets start to 2,
            // the second prints "b" and stops. A message ending in a line break would print one
            // empty line more.
            err << ShowableText(std::string_view(failure.Message).substr(start, end - start)) << '\n';
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    else
        PrintFailure(err, failure.Message);
}

namespace {

// The DOS paths the commands made of the host paths they were given, and those paths as
// given: messages name a file as the user wrote it.
std::vector<std::pair<std::string, std::string>> GivenPaths;  // DOS path, host path as given

// Keeps one entry for each DOS path, with the latest host spelling replacing the earlier one. The
// list lasts for the whole process and is what PathAsGiven searches.
void RememberGiven(const std::string& dosPath, const std::string& given) {
    for (auto& [dos, host] : GivenPaths)
        if (dos == dosPath) {
            host = given;
            return;
        }
    GivenPaths.emplace_back(dosPath, given);
}

}  // namespace

std::string FolderDosPath(const std::string& hostFolder) {
    // The DOS text of a host folder may fit several (case twins, names code page 437
    // cannot show): bound, it reaches exactly the one given, as the editor's folder does.
    std::error_code error;
    // An empty name means the current folder. The error_code overload reports a failure through
    // error instead of throwing.
    std::filesystem::path host = std::filesystem::absolute(hostFolder.empty() ? "." : hostFolder, error);
    host = host.lexically_normal();
    std::string folder = platform::DosPath(host.string());
    // Bound before the closing backslash is added, so the binding is made on the text exactly as
    // DosPath returned it.
    platform::BindFolder(folder, host.string());
    if (folder.back() != '\\') folder += '\\';
    // Both sides end with a separator, so PathAsGiven can append the rest of a path directly:
    // "game" and "game/" are both kept as "game/". An empty name has no spelling worth showing and
    // is not remembered.
    if (!hostFolder.empty()) RememberGiven(folder, hostFolder.ends_with('/') ? hostFolder : hostFolder + "/");
    return folder;
}

std::string FileDosPath(const std::string& hostFile) {
    std::error_code error;
    const std::filesystem::path host = std::filesystem::absolute(hostFile, error).lexically_normal();
    const std::string name = host.filename().string();
    // Going through FolderDosPath binds the parent folder before the name is chosen within it. It
    // also remembers that folder under its absolute path, replacing an earlier spelling of the
    // same folder.
    const std::string path = FolderDosPath(host.parent_path().string()) + platform::Utf8ToCp437(name);
    platform::ChooseFileName(path, name);
    // This key is longer than its folder's, so PathAsGiven prefers it and shows the file as it was
    // given.
    RememberGiven(path, hostFile);
    return path;
}

// Folder keys end with a backslash, so a folder GAME does not match a path inside GAME2. If
// "game/" was remembered for a folder and the path goes on with SUB\A.DAT, the result is
// "game/SUB/A.DAT".
std::string PathAsGiven(const std::string& dosPath) {
    // The longest given path that the DOS path is or starts with, then the rest of it.
    const std::pair<std::string, std::string>* best = nullptr;
    for (const auto& entry : GivenPaths)
        if (dosPath.starts_with(entry.first) && (best == nullptr || entry.first.size() > best->first.size()))
            best = &entry;
    if (best != nullptr) {
        std::string rest = platform::Cp437ToUtf8(dosPath.substr(best->first.size()));
        std::replace(rest.begin(), rest.end(), '\\', '/');
        return best->second + rest;
    }
    // Nothing remembered matches: the host path is the next choice, and if that lookup fails the
    // DOS path itself is shown, so building a message does not fail for this reason.
    try {
        return platform::HostPath(dosPath);
    } catch (const platform::Failure&) {
        return platform::Cp437ToUtf8(dosPath);
    }
}

std::string FailureText(const platform::Failure& failure) {
    const std::string reason = platform::Cp437ToUtf8(FailureReason(failure.Code));
    return failure.Path.empty() ? reason : PathAsGiven(failure.Path) + ": " + reason;
}

void MakeOutputFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("%1 è un file, non una cartella."), {folder.string()})};
    // The result is ignored because create_directories also returns false when the folder already
    // exists. The is_directory test that follows decides, whatever the cause of a failure.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile creare la cartella %1."), {folder.string()})};
}

namespace {

// The files a command reads from a game folder: two entries that are one DOS name
// (hullspec.dat and HULLSPEC.DAT) are told, never chosen between.
const std::vector<std::string> FolderFilesRead = {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT",  "TORPSPEC.DAT",
                                                  "BEAMSPEC.DAT", "RACE.NM",      "HCONFIG.HST", "HULLFUNC.TXT",
                                                  "SHIPLIST.TXT", "PCONFIG.SRC"};

}  // namespace

// Stops at the first name with twins and names the first two entries found. LoadFolder calls it
// before reading, so that no file is picked arbitrarily.
void RefuseTwinFiles(const std::string& dosFolder, const std::string& hostFolder) {
    for (const std::string& name : FolderFilesRead) {
        const std::vector<std::string> twins = platform::DosNameTwins(dosFolder + name);
        if (twins.size() < 2) continue;
        throw CommandFailure{1, i18n::Format(i18n::TextUtf8("La cartella %1 contiene due file con lo stesso nome DOS, %2 "
                                                            "e %3: lasciarne uno solo."),
                                             {hostFolder, twins[0], twins[1]})};
    }
}

void FinishInterruptedSave(const std::string& dosFolder, const std::string& hostFolder) {
    platform::RecoveryProblem problem;
    // Only Blocked stops the command; every other outcome lets the caller go on and read the
    // folder.
    if (platform::RecoverFolder(dosFolder, &problem, BackedUpFileNames) != platform::Recovery::Blocked) return;
    throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Nella cartella %1 c'è un salvataggio interrotto che non si può "
                                                        "completare: %2 (errore %3). La cartella resta com'è finché chi "
                                                        "ha salvato non la riapre."),
                                         {hostFolder, platform::Cp437ToUtf8(problem.Journal),
                                          std::to_string(problem.Code)})};
}

// The order matters: the folder is bound first, then an interrupted save is finished, and only
// then are twins and missing files looked for, because finishing the save can change what the
// folder holds.
ListImage LoadFolder(const std::string& hostFolder) {
    std::error_code error;
    if (!std::filesystem::is_directory(hostFolder, error)) {
        if (std::filesystem::exists(hostFolder, error))
            throw CommandFailure{2, i18n::Format(i18n::TextUtf8("%1 è un file, non una cartella."), {hostFolder})};
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("La cartella %1 non esiste."), {hostFolder})};
    }
    const std::string folder = FolderDosPath(hostFolder);
    // An interrupted save is finished first, as the editor does when it opens a folder,
    // under the folder's lock; a folder open in a Kyrel 98 is that editor's to finish,
    // and is read as it is.
    FinishInterruptedSave(folder, hostFolder);
    RefuseTwinFiles(folder, hostFolder);
    for (const std::string& name : ShipListFileNames) {
        if (!platform::FileExists(folder + name))
            throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile trovare il file %1 nella cartella %2."),
                                                 {name, hostFolder})};
    }
    try {
        ListImage image = ImageFromFiles(ReadShipListFiles(folder));
        // Needs the hulls already decoded, so it must follow ImageFromFiles.
        image.HullFunctions = ReadHullFunctionsOf(folder, image.List.Hulls);
        if (image.HullFunctions.PhostGame) image.HullFunctionFileName = NameInFolder(image.HullFunctions.Source.FileName);
        return image;
    } catch (const platform::Failure& failure) {
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile leggere %1."), {FailureText(failure)})};
    }
}

ListImage LoadListSource(const std::string& hostPath) {
    std::error_code error;
    // Anything that is not a folder is taken for a dump, including a path that does not exist; the
    // read below then reports it.
    if (std::filesystem::is_directory(hostPath, error)) return LoadFolder(hostPath);
    std::vector<uint8_t> bytes;
    try {
        bytes = platform::ReadWholeFile(FileDosPath(hostPath));
    } catch (const platform::Failure& failure) {
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile leggere %1."), {FailureText(failure)})};
    }
    // The view looks straight into bytes, which must stay unchanged while ReadDump works.
    DumpReading reading = ReadDump(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The final true marks the message as a listing, so PrintFailure prints its lines one by one.
    if (!reading.Errors.empty()) throw CommandFailure{1, DumpErrorText(hostPath, reading.Errors), true};
    // A member of a local is not moved implicitly, so without std::move the whole image would be
    // copied.
    return std::move(reading.Image);
}

bool IsStandardOutput(const std::string& hostPath) { return hostPath.empty() || hostPath == "-"; }

void RefuseGameFile(const std::string& hostPath, const std::string& listHostFolder) {
    // An empty list folder must stay empty here: FolderDosPath would turn it into the current
    // folder and check against a list nobody named.
    const std::string list = listHostFolder.empty() ? std::string() : FolderDosPath(listHostFolder);
    switch (CheckTextTarget(FileDosPath(hostPath), list)) {
        case TextTarget::Free: return;
        case TextTarget::GameFile:
            throw CommandFailure{2, i18n::Format(i18n::TextUtf8("%1 è il nome di un file del gioco: il testo va scritto "
                                                                "con un altro nome."),
                                                 {hostPath})};
        case TextTarget::PhostFile:
            throw CommandFailure{2, i18n::Format(i18n::TextUtf8("%1 è un file che PHost legge: il testo va scritto con un "
                                                                "altro nome."),
                                                 {hostPath})};
    }
}

namespace {

// An output named by a folder: said so, instead of the system's "access denied".
void RefuseFolderAsFile(const std::string& hostPath) {
    std::error_code error;
    // A path that does not exist yet gives false and passes, as a new output file should.
    if (std::filesystem::is_directory(hostPath, error))
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("%1 è una cartella, non un file."), {hostPath})};
}

}  // namespace

void WriteOutput(const std::string& hostPath, const std::string& text, std::ostream& out,
                 const std::string& listHostFolder) {
    // Must come before the checks, which would otherwise treat "-" as a file name.
    if (IsStandardOutput(hostPath)) {
        out << text;
        return;
    }
    RefuseFolderAsFile(hostPath);
    RefuseGameFile(hostPath, listHostFolder);
    try {
        platform::WriteOutputFile(FileDosPath(hostPath), text);
    } catch (const platform::Failure& failure) {
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile scrivere %1."), {FailureText(failure)})};
    }
}

void WriteOutput(const std::string& hostPath, const platform::OutputContent& content, std::ostream& out,
                 const std::string& listHostFolder) {
    if (IsStandardOutput(hostPath)) {
        // Each piece goes out as soon as it is made, so if content throws midway the earlier
        // pieces are already in out.
        content([&out](std::string_view piece) { out.write(piece.data(), static_cast<std::streamsize>(piece.size())); });
        return;
    }
    RefuseFolderAsFile(hostPath);
    RefuseGameFile(hostPath, listHostFolder);
    try {
        platform::WriteOutputFile(FileDosPath(hostPath), content);
    } catch (const platform::Failure& failure) {
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile scrivere %1."), {FailureText(failure)})};
    }
}

void WriteOutputs(const std::string& hostFolder, const std::vector<platform::FileContent>& files,
                  const std::string& listHostFolder) {
    MakeOutputFolder(hostFolder);
    // Every name is checked before the first file is written, so one refused name leaves all the
    // files unwritten, although the folder may already have been made.
    for (const platform::FileContent& file : files)
        RefuseGameFile((std::filesystem::path(hostFolder) / file.Name).string(), listHostFolder);
    // Called after the checks, whose FileDosPath calls remember the folder by its absolute path;
    // this puts back the spelling the user gave for later messages.
    const std::string folder = FolderDosPath(hostFolder);
    std::vector<platform::FileContent> named;
    for (const platform::FileContent& file : files) {
        // The host name as given: bound, it reaches exactly that entry.
        platform::ChooseFileName(folder + platform::Utf8ToCp437(file.Name), file.Name);
        named.push_back({platform::Utf8ToCp437(file.Name), file.Bytes});
    }
    try {
        platform::WriteOutputFiles(folder, named);
    } catch (const platform::Failure& failure) {
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile scrivere %1."), {FailureText(failure)})};
    }
}

}  // namespace commands
