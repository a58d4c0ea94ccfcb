// The DOS file namespace over the host file system.
//
// Names. The program names files by DOS paths in code page 437. A path is cut at "\"
// and "/"; "C:" (either case) is the host root, so "C:\VGAP" is /VGAP; a path that
// starts with a separator is taken from the root too; any other path from the host's
// current directory ("C:VGAP", with the drive but no separator, as well, since C: is the
// only drive and its current directory is the host's). Other drive letters name
// nothing (path not found).
//
// Bound folders. A DOS text cannot name every host folder: the host tells "game" from
// "Game", has names that code page 437 cannot show (both "Мода" and "Игры" show as
// "????") and allows "\" inside a name. A folder the program opens is therefore bound:
// its DOS text is tied to the exact host folder, and a DOS path that starts with that
// text (then a separator and more) starts at that host folder, whatever else looks the
// same. The latest binding of a text wins; taking it back brings the one before.
//
// Names in a folder. Each name is converted to UTF-8 and looked up in its folder the way
// DOS would find it: the exact name if it is there, else the one entry whose name
// differs only in case (ASCII letters and the accented Latin-1 letters), else the one
// entry that looks the same as DOS shows it. Where several entries qualify the program
// does not guess: the name is kept as given (so the operation finds nothing, or creates
// the name as typed) and the editor, which asks FileCandidates and FolderCandidates
// first, lets the user choose. A name that is not found is kept as given, so that a new
// file gets the name as the user typed it, and a folder holding hullspec.dat reads
// HULLSPEC.DAT from it and saves over it in place. Inside a bound folder the name found
// is remembered, so that later operations cost one look-up and no listing; a remembered
// name that has gone is looked for again. "." and ".." work; a trailing separator is
// allowed on folders; an operation on a file needs a name after the last separator.
//
// Program files. A bare name (no drive, no folder) of one of the program's own files
// (KYREL98.DLL, KYREL98.TXT, RESOURCE.PLN) that is not a file in the current directory
// is looked up in the program file folders (beside the executable, then the installed
// data folder), so the program finds its files from any current directory.
//
// Handles. Open files are numbered 1..MaxOpenFiles, the lowest free number first, as a
// DOS program numbered them. More open files fail with 67, an unknown number with 52,
// a read or write that does not fit how the file was opened with 54.
//
// Counting. Every call of FileExists, FolderExists, DeleteFile, OpenForReading,
// OpenForUpdate, ReadAt, WriteAt, FileLength, CloseFile, CreateTextFile and
// WriteTextLine is one file operation. ReadWholeFile, ReadTextLines and
// LoadMemoryBlock are three (open, read, close), and so is SaveMemoryBlock (create,
// write, close). An operation counts when it
// starts, whether it succeeds or not; the steps after a failed one do not happen and do
// not count. HostPath, DosPath, CurrentDirectory and the command tail are not file
// operations. An injected failure stops its operation before it does anything, except
// that CloseFile frees its handle in any case, as the host's close does.
//
// Whole files are replaced by the transactions (transaction.h), the one writer of the
// user's files; this layer only reads them, and writes scratch files in place.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_state.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace platform {

namespace internal {

bool IsDirectory(const std::string& hostPath) {
    struct stat info {};
    return ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& hostPath) {
    struct stat info {};
    return ::stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool EntryExists(const std::string& hostPath) {
    struct stat info {};
    return ::lstat(hostPath.c_str(), &info) == 0;
}

std::string ChildPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string ParentFolder(const std::string& hostPath) {
    const size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return hostPath.substr(0, slash);
}

unsigned CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

int ReadDescriptor(int descriptor, std::vector<uint8_t>& bytes) {
    bytes.clear();
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(descriptor, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

}  // namespace internal

using internal::ChildPath;
using internal::EntryExists;
using internal::IsDirectory;
using internal::IsRegularFile;

namespace {

// As many files as a DOS program had with FILES=20, five taken by the standard devices.
constexpr int MaxOpenFiles = 15;

enum class FileMode { Read, Update, TextWrite };

struct OpenFile {
    bool InUse = false;
    int Descriptor = -1;
    FileMode Mode = FileMode::Read;
    std::string DosPath;
};

struct FileState {
    std::array<OpenFile, MaxOpenFiles> Files{};
    int OperationCount = 0;
    int InjectAt = 0;  // operation number that fails; 0 when none
    int InjectCode = 0;
};

FileState State;
std::vector<std::string> ProgramFileFolders;
// The interface language's subfolder of the program file folders ("" for the program's
// own Italian): a translated KYREL98.TXT lies in <folder>/en beside the Italian one.
std::string ProgramFileLanguage;

constexpr const char* ProgramFileNames[] = {"KYREL98.DLL", "KYREL98.TXT", "RESOURCE.PLN"};

[[noreturn]] void Fail(int code, const std::string& dosPath) {
    std::string what = FailureDescription(code);
    if (!dosPath.empty()) what += ": " + dosPath;
    throw Failure(code, what, dosPath);
}

// --- host path helpers ------------------------------------------------------------

std::string ParentPath(const std::string& hostPath) { return internal::ParentFolder(hostPath); }

// Throws the failure for a host error on hostPath. A missing name is "file not found"
// when its folder is there and "path not found" when the folder itself is missing.
[[noreturn]] void FailFromErrno(int hostErrno, const std::string& dosPath, const std::string& hostPath) {
    int code = FailureCodeFromErrno(hostErrno);
    if (hostErrno == ENOENT && !IsDirectory(ParentPath(hostPath))) code = PathNotFound;
    Fail(code, dosPath);
}

std::string CurrentHostDirectory() {
    std::vector<char> buffer(PATH_MAX);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) Fail(PathNotFound, "");
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::vector<std::string> SplitHostPath(const std::string& hostPath) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= hostPath.size()) {
        size_t end = hostPath.find('/', start);
        if (end == std::string::npos) end = hostPath.size();
        if (end > start) parts.push_back(hostPath.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string JoinHostPath(const std::vector<std::string>& parts) {
    std::string path;
    for (const std::string& part : parts) path += "/" + part;
    return path.empty() ? "/" : path;
}

// The entries of folder that name may mean when there is no entry of exactly that name:
// those whose name differs only in case, else those that look the same as DOS shows
// them (so a folder "Игры", handed to the program as "????", is found again). With
// wantFolder only folders count, as long as there is one. In byte order. The folder's
// entries come from its kept listing.
std::vector<std::string> LookAlikeEntries(const std::string& folder, const std::string& name, bool wantFolder) {
    LookAlikes found = FindLookAlikes(folder, name);
    for (std::vector<std::string>* group : {&found.SameCase, &found.SameLook}) {
        if (group->empty()) continue;
        std::sort(group->begin(), group->end());
        if (!wantFolder) return *group;
        std::vector<std::string> folders, others;
        for (std::string& entry : *group)
            (IsDirectory(ChildPath(folder, entry)) ? folders : others).push_back(std::move(entry));
        return folders.empty() ? others : folders;
    }
    return {};
}

// Names found in bound folders, and the user's choices among look-alikes:
// "host folder" NUL "name" -> the entry's name.
std::map<std::string, std::string> RememberedNames;

std::string RememberKey(const std::string& folder, const std::string& name) { return folder + '\0' + name; }

// The name under which folder holds name: the exact name when there is an entry of that
// name; else the entry remembered for it (found before, or chosen by the user); else the
// one look-alike entry; else name itself (nothing, or several that the user has to
// choose between). With remember, what was found is kept for the next time.
std::string MatchName(const std::string& folder, const std::string& name, bool wantFolder, bool remember) {
    // A choice comes first: the user may have picked hullspec.dat over an exact HULLSPEC.DAT.
    if (!RememberedNames.empty()) {
        const auto known = RememberedNames.find(RememberKey(folder, name));
        if (known != RememberedNames.end()) {
            if (EntryExists(ChildPath(folder, known->second))) return known->second;
            RememberedNames.erase(known);
        }
    }
    if (MaybeEntry(folder, name) && EntryExists(ChildPath(folder, name))) return name;
    const std::vector<std::string> entries = LookAlikeEntries(folder, name, wantFolder);
    if (entries.size() != 1) return name;
    if (remember) RememberedNames[RememberKey(folder, name)] = entries.front();
    return entries.front();
}

bool IsProgramFileName(const std::string& utf8Name) {
    const std::string key = FoldedName(utf8Name);
    return std::any_of(std::begin(ProgramFileNames), std::end(ProgramFileNames),
                       [&](const char* name) { return FoldedName(name) == key; });
}

// --- bound folders ---------------------------------------------------------------------

struct Binding {
    std::string Dos;   // the DOS text without its final separators
    std::string Host;  // the exact host folder
};
std::vector<Binding> Bindings;  // the latest last

std::string BindingKey(std::string dosFolder) {
    while (dosFolder.size() > 1 && (dosFolder.back() == '\\' || dosFolder.back() == '/')) dosFolder.pop_back();
    return dosFolder;
}

// The binding whose text dosPath starts with (then ends or goes on with a separator),
// the longest and then the latest; with the rest of the path after the text.
const Binding* FindBinding(const std::string& dosPath, std::string_view& rest) {
    const Binding* best = nullptr;
    for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it) {
        const std::string& key = it->Dos;
        if (dosPath.compare(0, key.size(), key) != 0) continue;
        if (dosPath.size() > key.size() && dosPath[key.size()] != '\\' && dosPath[key.size()] != '/' &&
            key.back() != '\\' && key.back() != '/')
            continue;
        if (best == nullptr || key.size() > best->Dos.size()) best = &*it;
    }
    if (best != nullptr) rest = std::string_view(dosPath).substr(best->Dos.size());
    return best;
}

// --- resolution -----------------------------------------------------------------------

struct ResolvedPath {
    std::string Host;
    // False when the path names a folder only: empty, "C:", ending with a separator,
    // or with "." or ".." as its last part.
    bool HasName = false;
    bool Bound = false;  // it starts at a bound folder
};

// The parts of a DOS path, in UTF-8, cut at every separator (empty parts kept).
std::vector<std::string> DosParts(std::string_view dosText) {
    std::vector<std::string> parts;
    const std::string utf8 = Cp437ToUtf8(dosText);
    size_t start = 0;
    while (true) {
        const size_t end = utf8.find_first_of("\\/", start);
        parts.push_back(utf8.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Where a DOS path starts on the host, and its parts after that: a bound folder, the
// root, or the current directory. Fails for a drive other than C:.
struct PathStart {
    std::vector<std::string> Host;  // the host folder, as parts
    std::vector<std::string> Parts;
    bool HasDrive = false;
    bool Bound = false;
};

PathStart StartOf(const std::string& dosPath) {
    if (dosPath.find('\0') != std::string::npos) Fail(BadFileName, dosPath);
    PathStart start;
    std::string_view rest;
    if (const Binding* binding = FindBinding(dosPath, rest)) {
        start.Host = SplitHostPath(binding->Host);
        start.Parts = DosParts(rest);
        start.Bound = true;
        return start;
    }
    rest = dosPath;
    if (rest.size() >= 2 && rest[1] == ':') {
        const char drive = rest[0];
        if (drive != 'C' && drive != 'c') {
            const bool letter = (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
            Fail(letter ? PathNotFound : BadFileName, dosPath);
        }
        start.HasDrive = true;
        rest.remove_prefix(2);
    }
    const bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    if (!absolute) start.Host = SplitHostPath(CurrentHostDirectory());
    start.Parts = DosParts(rest);
    return start;
}

ResolvedPath Resolve(const std::string& dosPath) {
    PathStart start = StartOf(dosPath);
    const std::vector<std::string>& parts = start.Parts;
    const std::string& last = parts.back();
    ResolvedPath result;
    result.HasName = !last.empty() && last != "." && last != "..";
    result.Bound = start.Bound;

    std::vector<std::string>& host = start.Host;
    bool missing = false;  // a folder on the way is not there: keep the rest as given
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!host.empty()) host.pop_back();
            missing = !IsDirectory(JoinHostPath(host));
            continue;
        }
        const bool more = i + 1 < parts.size();
        const std::string folder = JoinHostPath(host);
        host.push_back(missing ? part : MatchName(folder, part, more, start.Bound));
        if (!missing && more && !IsDirectory(JoinHostPath(host))) missing = true;
    }
    result.Host = JoinHostPath(host);

    const bool bare = !start.Bound && !start.HasDrive && parts.size() == 1 && result.HasName;
    if (bare && IsProgramFileName(last) && !ProgramFileLanguage.empty()) {
        // A translation first: the language's subfolder of the current directory, then
        // that of each program file folder.
        std::vector<std::string> folders = {CurrentHostDirectory()};
        folders.insert(folders.end(), ProgramFileFolders.begin(), ProgramFileFolders.end());
        for (const std::string& folder : folders) {
            const std::string translated = ChildPath(folder, MatchName(folder, ProgramFileLanguage, true, false));
            const std::string candidate = ChildPath(translated, MatchName(translated, last, false, false));
            if (IsRegularFile(candidate)) {
                result.Host = candidate;
                return result;
            }
        }
    }
    // The current directory's kept listing tells a missing name without asking the host.
    if (bare && IsProgramFileName(last) &&
        !(MaybeEntry(ParentPath(result.Host), last) && IsRegularFile(result.Host))) {
        for (const std::string& folder : ProgramFileFolders) {
            const std::string candidate = ChildPath(folder, MatchName(folder, last, false, false));
            if (IsRegularFile(candidate)) {
                result.Host = candidate;
                break;
            }
        }
    }
    return result;
}

// Resolve for the look-ups that answer "nothing" for a name that cannot exist.
std::optional<ResolvedPath> TryResolve(const std::string& dosPath) {
    try {
        return Resolve(dosPath);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// The folders that parts[i..] can name from folder: each part is the exact entry when
// there is one, else every look-alike folder; a part may also stand for several parts
// joined by "\" (a host name with a backslash in it), when such an entry exists.
struct FolderCandidate {
    std::string Host;
    bool Exact = true;
};
constexpr size_t MaxCandidates = 32;
// Folders a search may list: a text of nothing but "?" parts would otherwise walk every
// branch of the tree that has names of those lengths.
constexpr int MaxListings = 256;

void SearchFolders(const std::string& folder, const std::vector<std::string>& parts, size_t i, bool exact,
                   std::vector<FolderCandidate>& found, int& listings) {
    if (found.size() >= MaxCandidates) return;
    if (i == parts.size()) {
        if (IsDirectory(folder)) found.push_back({folder, exact});
        return;
    }
    const std::string& part = parts[i];
    if (part.empty() || part == ".") return SearchFolders(folder, parts, i + 1, exact, found, listings);
    if (part == "..") return SearchFolders(ParentPath(folder), parts, i + 1, exact, found, listings);
    std::string name;
    for (size_t j = i; j < parts.size(); ++j) {
        if (j > i) {
            if (parts[j].empty() || parts[j] == "." || parts[j] == "..") break;
            name += '\\';
        }
        name += parts[j];
        const std::string child = ChildPath(folder, name);
        if (IsDirectory(child)) {
            SearchFolders(child, parts, j + 1, exact, found, listings);
        } else if (j == i && ++listings <= MaxListings) {
            for (const std::string& entry : LookAlikeEntries(folder, name, true))
                if (IsDirectory(ChildPath(folder, entry)))
                    SearchFolders(ChildPath(folder, entry), parts, j + 1, false, found, listings);
        }
    }
}

// --- operations and handles -------------------------------------------------------

// Starts one file operation: counts it and fails it when it is the injected one.
void BeginOperation(const std::string& dosPath) {
    ++State.OperationCount;
    if (State.InjectAt != 0 && State.OperationCount == State.InjectAt) {
        const int code = State.InjectCode;
        State.InjectAt = 0;
        Fail(code, dosPath);
    }
}

bool ValidHandle(int handle) {
    return handle >= 1 && handle <= MaxOpenFiles && State.Files[static_cast<size_t>(handle - 1)].InUse;
}

std::string HandlePath(int handle) {
    return ValidHandle(handle) ? State.Files[static_cast<size_t>(handle - 1)].DosPath : std::string{};
}

OpenFile& FileOf(int handle) {
    if (!ValidHandle(handle)) Fail(BadFileNameOrNumber, "");
    return State.Files[static_cast<size_t>(handle - 1)];
}

// Frees a handle without counting; used where a compound operation gives up.
void ReleaseHandle(int handle) {
    if (!ValidHandle(handle)) return;
    OpenFile& file = State.Files[static_cast<size_t>(handle - 1)];
    ::close(file.Descriptor);
    file = OpenFile{};
}

int OpenFileAs(const std::string& dosPath, int flags, FileMode mode) {
    BeginOperation(dosPath);
    const ResolvedPath path = Resolve(dosPath);
    if (!path.HasName) Fail(BadFileName, dosPath);
    auto slot = std::find_if(State.Files.begin(), State.Files.end(), [](const OpenFile& f) { return !f.InUse; });
    if (slot == State.Files.end()) Fail(TooManyFiles, dosPath);
    const int descriptor = ::open(path.Host.c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor < 0) FailFromErrno(errno, dosPath, path.Host);
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        Fail(PathFileAccessError, dosPath);
    }
    *slot = OpenFile{true, descriptor, mode, dosPath};
    return static_cast<int>(slot - State.Files.begin()) + 1;
}

void WriteFully(int descriptor, const uint8_t* data, size_t count, int64_t position, const std::string& dosPath) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = position >= 0
                              ? ::pwrite(descriptor, data + done, count - done, static_cast<off_t>(position) + static_cast<off_t>(done))
                              : ::write(descriptor, data + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(FailureCodeFromErrno(errno), dosPath);
        }
        if (n == 0) Fail(DiskFull, dosPath);
        done += static_cast<size_t>(n);
    }
}

// Reads a whole open file from its start; one operation.
std::vector<uint8_t> ReadAll(int handle) {
    const OpenFile& file = FileOf(handle);
    BeginOperation(file.DosPath);
    std::vector<uint8_t> bytes;
    if (::lseek(file.Descriptor, 0, SEEK_SET) < 0) Fail(FailureCodeFromErrno(errno), file.DosPath);
    if (const int error = internal::ReadDescriptor(file.Descriptor, bytes)) Fail(FailureCodeFromErrno(error), file.DosPath);
    return bytes;
}

}  // namespace

// --- names ------------------------------------------------------------------------

std::string HostPath(const std::string& dosPath) { return Resolve(dosPath).Host; }

void CountFileOperation(const std::string& dosPath) { BeginOperation(dosPath); }

std::string DosPath(const std::string& hostPath) {
    std::string absolute = hostPath;
    if (absolute.empty() || absolute[0] != '/') absolute = ChildPath(CurrentHostDirectory(), absolute);
    std::vector<std::string> parts;
    for (const std::string& part : SplitHostPath(absolute)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string dos = "C:";
    for (const std::string& part : parts) dos += "\\" + Utf8ToCp437(part);
    if (parts.empty()) dos += "\\";
    return dos;
}

// --- bound folders and look-alikes -----------------------------------------------------

void BindFolder(const std::string& dosFolder, const std::string& hostFolder) {
    std::string host = hostFolder;
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    Bindings.push_back({BindingKey(dosFolder), host});
}

void UnbindFolder(const std::string& dosFolder) {
    const std::string key = BindingKey(dosFolder);
    for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it) {
        if (it->Dos == key) {
            Bindings.erase(std::next(it).base());
            return;
        }
    }
}

std::string BoundFolder(const std::string& dosFolder) {
    const std::string key = BindingKey(dosFolder);
    for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it)
        if (it->Dos == key) return it->Host;
    return {};
}

std::vector<std::string> FolderCandidates(const std::string& dosFolder) {
    PathStart start;
    try {
        start = StartOf(dosFolder);
    } catch (const Failure&) {
        return {};
    }
    std::vector<FolderCandidate> found;
    int listings = 0;
    SearchFolders(JoinHostPath(start.Host), start.Parts, 0, true, found, listings);
    const bool anyExact = std::any_of(found.begin(), found.end(), [](const FolderCandidate& c) { return c.Exact; });
    std::vector<std::string> hosts;
    for (const FolderCandidate& candidate : found) {
        if (anyExact && !candidate.Exact) continue;
        if (std::find(hosts.begin(), hosts.end(), candidate.Host) == hosts.end()) hosts.push_back(candidate.Host);
    }
    return hosts;
}

std::vector<std::string> FileCandidates(const std::string& dosPath) {
    const std::optional<ResolvedPath> resolved = TryResolve(dosPath);
    if (!resolved || !resolved->HasName) return {};
    const ResolvedPath& path = *resolved;
    const std::string folder = ParentPath(path.Host);
    const std::string name = DosParts(dosPath).back();
    const auto known = RememberedNames.find(RememberKey(folder, name));
    if (known != RememberedNames.end() && EntryExists(ChildPath(folder, known->second))) return {known->second};
    // Twins (hullspec.dat beside HULLSPEC.DAT): the exact one is no better than the other.
    if (std::vector<std::string> twins = DosNameTwins(dosPath); twins.size() > 1) return twins;
    if (EntryExists(ChildPath(folder, name))) return {name};
    const std::string chosen = MatchName(folder, name, false, path.Bound);
    if (chosen != name) return {chosen};
    return LookAlikeEntries(folder, name, false);
}

FileIdentity IdentifyFile(const std::string& dosPath) {
    FileIdentity identity;
    const std::optional<ResolvedPath> resolved = TryResolve(dosPath);
    if (!resolved) return identity;
    const ResolvedPath& path = *resolved;
    std::string host = path.Host;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(host.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        std::vector<char> link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1);
        const ssize_t length = ::readlink(host.c_str(), link.data(), link.size());
        if (length < 0) break;
        const std::string text(link.data(), static_cast<size_t>(length));
        host = !text.empty() && text[0] == '/' ? text : ChildPath(ParentPath(host), text);
    }
    struct stat info {};
    if (::stat(path.Host.c_str(), &info) == 0) {
        identity.Exists = true;
        identity.Device = static_cast<uint64_t>(info.st_dev);
        identity.Inode = static_cast<uint64_t>(info.st_ino);
    }
    const size_t slash = host.find_last_of('/');
    identity.FinalName = Utf8ToCp437(slash == std::string::npos ? host : host.substr(slash + 1));
    std::string folder = DosPath(ParentPath(host));
    if (folder.back() != '\\') folder += '\\';
    identity.FinalFolder = folder;
    // The final folder as the host has it, whatever look-alikes its DOS text may fit.
    if (BoundFolder(identity.FinalFolder) != ParentPath(host)) BindFolder(identity.FinalFolder, ParentPath(host));
    return identity;
}

std::vector<std::string> DosNameTwins(const std::string& dosPath) {
    const std::optional<ResolvedPath> resolved = TryResolve(dosPath);
    if (!resolved || !resolved->HasName) return {};
    const ResolvedPath& path = *resolved;
    // From the folder's one listing, which the look-ups of the same open share: the
    // entries whose name differs from this one in case at most, found by the hash of
    // their look (every name of the same folded form has the same look).
    std::vector<std::string> twins = FindLookAlikes(ParentPath(path.Host), DosParts(dosPath).back()).SameCase;
    std::sort(twins.begin(), twins.end());
    return twins;
}

void ChooseFileName(const std::string& dosPath, const std::string& hostName) {
    const ResolvedPath path = Resolve(dosPath);
    RememberedNames[RememberKey(ParentPath(path.Host), DosParts(dosPath).back())] = hostName;
}

std::string CurrentDirectory() { return DosPath(CurrentHostDirectory()); }

void SetProgramFileFolders(const std::vector<std::string>& hostFolders) { ProgramFileFolders = hostFolders; }

void SetProgramFileLanguage(const std::string& code) { ProgramFileLanguage = code; }

std::string ProgramSampleFolder() {
    for (const std::string& folder : ProgramFileFolders) {
        if (folder.empty()) continue;
        const std::string sample = folder + "/sample";
        struct stat info {};
        if (::stat((sample + "/HULLSPEC.DAT").c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            std::error_code error;
            const std::filesystem::path canonical = std::filesystem::weakly_canonical(sample, error);
            return error ? sample : canonical.string();
        }
    }
    return {};
}

// --- existence and deletion ---------------------------------------------------------

bool FileExists(const std::string& dosPath) {
    BeginOperation(dosPath);
    try {
        const ResolvedPath path = Resolve(dosPath);
        return path.HasName && IsRegularFile(path.Host);
    } catch (const Failure&) {
        return false;  // a name that cannot exist is simply not found
    }
}

bool FolderExists(const std::string& dosPath) {
    BeginOperation(dosPath);
    try {
        return IsDirectory(Resolve(dosPath).Host);
    } catch (const Failure&) {
        return false;
    }
}

bool FolderWritable(const std::string& dosPath) {
    try {
        const std::string host = Resolve(dosPath).Host;
        return !IsDirectory(host) || ::access(host.c_str(), W_OK | X_OK) == 0;
    } catch (const Failure&) {
        return true;
    }
}

void DeleteFile(const std::string& dosPath) {
    BeginOperation(dosPath);
    const ResolvedPath path = Resolve(dosPath);
    if (!path.HasName) Fail(BadFileName, dosPath);
    if (::unlink(path.Host.c_str()) != 0) FailFromErrno(errno, dosPath, path.Host);
}

// --- binary files -------------------------------------------------------------------

int OpenForReading(const std::string& dosPath) { return OpenFileAs(dosPath, O_RDONLY, FileMode::Read); }

int OpenForUpdate(const std::string& dosPath) { return OpenFileAs(dosPath, O_RDWR | O_CREAT, FileMode::Update); }

size_t ReadAt(int handle, int64_t position, void* buffer, size_t count) {
    BeginOperation(HandlePath(handle));
    const OpenFile& file = FileOf(handle);
    if (file.Mode == FileMode::TextWrite) Fail(BadFileMode, file.DosPath);
    if (position < 0) Fail(IllegalFunctionCall, file.DosPath);
    auto* bytes = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(file.Descriptor, bytes + done, count - done,
                                  static_cast<off_t>(position) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(FailureCodeFromErrno(errno), file.DosPath);
        }
        if (n == 0) break;  // the end of the file: a short read, not a failure
        done += static_cast<size_t>(n);
    }
    return done;
}

void WriteAt(int handle, int64_t position, const void* buffer, size_t count) {
    BeginOperation(HandlePath(handle));
    const OpenFile& file = FileOf(handle);
    if (file.Mode != FileMode::Update) Fail(BadFileMode, file.DosPath);
    if (position < 0) Fail(IllegalFunctionCall, file.DosPath);
    WriteFully(file.Descriptor, static_cast<const uint8_t*>(buffer), count, position, file.DosPath);
}

int64_t FileLength(int handle) {
    BeginOperation(HandlePath(handle));
    const OpenFile& file = FileOf(handle);
    struct stat info {};
    if (::fstat(file.Descriptor, &info) != 0) Fail(FailureCodeFromErrno(errno), file.DosPath);
    return static_cast<int64_t>(info.st_size);
}

void CloseFile(int handle) {
    const std::string dosPath = HandlePath(handle);
    int descriptor = -1;
    if (ValidHandle(handle)) {
        OpenFile& file = State.Files[static_cast<size_t>(handle - 1)];
        descriptor = file.Descriptor;
        file = OpenFile{};
    }
    try {
        BeginOperation(dosPath);
    } catch (...) {
        if (descriptor >= 0) ::close(descriptor);
        throw;
    }
    if (descriptor < 0) Fail(BadFileNameOrNumber, "");
    if (::close(descriptor) != 0 && errno != EINTR) Fail(FailureCodeFromErrno(errno), dosPath);
}

// --- whole files --------------------------------------------------------------------

std::vector<uint8_t> ReadWholeFile(const std::string& dosPath) {
    const int handle = OpenForReading(dosPath);
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadAll(handle);
    } catch (...) {
        ReleaseHandle(handle);
        throw;
    }
    CloseFile(handle);
    return bytes;
}

// --- text files ---------------------------------------------------------------------

// Lines end with CR LF or LF alone; a CR LF at the very end gives no empty last line.
// A Ctrl+Z byte (0x1A) ends the text, as it did for DOS text files that carried one.
std::vector<std::string> ReadTextLines(const std::string& dosPath) {
    const std::vector<uint8_t> bytes = ReadWholeFile(dosPath);
    size_t end = bytes.size();
    const auto eof = std::find(bytes.begin(), bytes.end(), uint8_t{0x1A});
    if (eof != bytes.end()) end = static_cast<size_t>(eof - bytes.begin());
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < end) {
        size_t stop = start;
        while (stop < end && bytes[stop] != '\n') ++stop;
        size_t lineEnd = stop;
        if (lineEnd > start && bytes[lineEnd - 1] == '\r') --lineEnd;
        lines.emplace_back(reinterpret_cast<const char*>(bytes.data()) + start, lineEnd - start);
        start = stop + 1;
    }
    return lines;
}

int CreateTextFile(const std::string& dosPath) {
    return OpenFileAs(dosPath, O_WRONLY | O_CREAT | O_TRUNC, FileMode::TextWrite);
}

void WriteTextLine(int handle, std::string_view line) {
    BeginOperation(HandlePath(handle));
    const OpenFile& file = FileOf(handle);
    if (file.Mode != FileMode::TextWrite) Fail(BadFileMode, file.DosPath);
    std::string text(line);
    text += "\r\n";
    WriteFully(file.Descriptor, reinterpret_cast<const uint8_t*>(text.data()), text.size(), -1, file.DosPath);
}

// --- memory-block files ---------------------------------------------------------------

namespace {
constexpr uint8_t MemoryBlockMark = 0xFD;
constexpr size_t MemoryBlockHeader = 7;
}  // namespace

// A memory block is a scratch file of the run: written plainly, never synced, and never
// through a symbolic link of that name. It is overwritten in place and cut to its length
// only when it was longer: emptying a file and writing it again makes ext4 push its data
// to the disk at the close (its guard for files replaced that way), which would cost a
// disk write at every hull step.
void SaveMemoryBlock(const std::string& dosPath, uint16_t segment, uint16_t offset, const uint8_t* data,
                     uint16_t length) {
    std::vector<uint8_t> bytes(MemoryBlockHeader + length);
    bytes[0] = MemoryBlockMark;
    bytes[1] = static_cast<uint8_t>(segment & 0xFF);
    bytes[2] = static_cast<uint8_t>(segment >> 8);
    bytes[3] = static_cast<uint8_t>(offset & 0xFF);
    bytes[4] = static_cast<uint8_t>(offset >> 8);
    bytes[5] = static_cast<uint8_t>(length & 0xFF);
    bytes[6] = static_cast<uint8_t>(length >> 8);
    if (length > 0) std::memcpy(bytes.data() + MemoryBlockHeader, data, length);
    const int handle = OpenFileAs(dosPath, O_WRONLY | O_CREAT | O_NOFOLLOW, FileMode::Update);
    try {
        WriteAt(handle, 0, bytes.data(), bytes.size());
        const OpenFile& file = FileOf(handle);
        struct stat info {};
        if (::fstat(file.Descriptor, &info) == 0 && info.st_size > static_cast<off_t>(bytes.size()) &&
            ::ftruncate(file.Descriptor, static_cast<off_t>(bytes.size())) != 0)
            Fail(FailureCodeFromErrno(errno), dosPath);
    } catch (...) {
        ReleaseHandle(handle);
        throw;
    }
    CloseFile(handle);
}

std::vector<uint8_t> LoadMemoryBlock(const std::string& dosPath) {
    const std::vector<uint8_t> bytes = ReadWholeFile(dosPath);
    if (bytes.empty() || bytes[0] != MemoryBlockMark) Fail(BadFileMode, dosPath);
    if (bytes.size() < MemoryBlockHeader) Fail(InputPastEndOfFile, dosPath);
    const size_t length = static_cast<size_t>(bytes[5]) | (static_cast<size_t>(bytes[6]) << 8);
    if (bytes.size() < MemoryBlockHeader + length) Fail(InputPastEndOfFile, dosPath);
    return {bytes.begin() + MemoryBlockHeader, bytes.begin() + static_cast<std::ptrdiff_t>(MemoryBlockHeader + length)};
}

// --- test hooks -----------------------------------------------------------------------

void InjectFileFailure(int operationNumber, int code) {
    if (operationNumber <= 0) {
        State.InjectAt = 0;
        return;
    }
    State.InjectAt = State.OperationCount + operationNumber;
    State.InjectCode = code;
}

int FileOperationCount() { return State.OperationCount; }

void ResetFileState() {
    for (OpenFile& file : State.Files) {
        if (file.InUse) ::close(file.Descriptor);
    }
    State = FileState{};
    ProgramFileLanguage.clear();
    Bindings.clear();
    RememberedNames.clear();
    ForgetFolderListings();
    ResetCommandTail();
    ReleaseFolderLock();
    RemoveScratchFolder();
}

}  // namespace platform
