// Transactions over the files of a folder, backups and the keeping of unsaved edits.
// The order of the steps and why each is there is told in transaction.h.
//
// The journal is a small text file; names are stored with their length, so that any
// byte a host name may hold (a newline included) survives:
//     KYREL98 JOURNAL 1
//     2
//     R 12:HULLSPEC.DAT 20:.kyrel98-save-Ab12Cd
//     C 11:ENGSPEC.DAT 20:.kyrel98-save-Xy34Zw
//     END 0123456789abcdef
// Each line names the entry of the folder (the name the program saved to) and the
// temporary file beside the file that entry finally leads to; R renames the temporary
// file over that file, C copies its bytes into it (a file with several hard links). The
// roll-forward follows the entry's links again, so the journal can only ever reach the
// files the folder's own entries reach (a journal planted in a folder cannot make a
// roll-forward write elsewhere), and a game folder moved after a crash still finds its
// files. END carries the FNV-1a hash of all the text before it: a journal that does not
// end so is not a commit. The journal itself is written under a temporary name and
// renamed into place, so it is whole or not there at all.
#include "platform/transaction.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <set>

#include "platform/file_state.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

constexpr const char* JournalHeader = "KYREL98 JOURNAL 1";
constexpr const char* TemporaryPattern = ".kyrel98-save-XXXXXX";
constexpr const char* UnsavedIndexName = "FOLDER";
constexpr int MaxLinkDepth = 40;

[[noreturn]] void Fail(int code, const std::string& dosPath) {
    std::string what = FailureDescription(code);
    if (!dosPath.empty()) what += ": " + dosPath;
    throw Failure(code, what, dosPath);
}

[[noreturn]] void FailErrno(int hostErrno, const std::string& dosPath) { Fail(FailureCodeFromErrno(hostErrno), dosPath); }

std::string ParentOf(const std::string& hostPath) {
    const size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return hostPath.substr(0, slash);
}

std::string BaseName(const std::string& hostPath) {
    const size_t slash = hostPath.find_last_of('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

std::string Child(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The file a path finally names: symbolic links followed, also a dangling one (the save
// then creates the file the link points to).
std::string FollowLinks(std::string path) {
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) return path;
        link.resize(static_cast<size_t>(length));
        path = (!link.empty() && link[0] == '/') ? link : Child(ParentOf(path), link);
    }
    errno = ELOOP;
    return {};
}

void SyncFolder(const std::string& hostFolder) {
    const int descriptor = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Writes all bytes at position; returns errno on failure, 0 on success.
int WriteAll(int descriptor, const uint8_t* data, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(descriptor, data + done, count - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Reads a whole host file; false when it cannot.
bool ReadAll(const std::string& hostPath, std::vector<uint8_t>& bytes) {
    const int descriptor = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    bytes.clear();
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(descriptor, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(descriptor);
            return false;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(descriptor);
    return true;
}

uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i) {
        text[static_cast<size_t>(i)] = digits[value & 15];
        value >>= 4;
    }
    return text;
}

std::string LocalTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// --- the replacements of one commit --------------------------------------------------

struct Replacement {
    bool Copy = false;      // several hard links: copy into the file instead of renaming
    std::string Entry;      // the name in the folder that was saved to
    std::string Target;     // host path of the file finally written (links followed)
    std::string Temporary;  // host path of the complete new file beside it
};

// Puts one replacement in place. Idempotent: a replacement whose temporary file is gone
// has been put in place already. Returns errno, 0 on success.
int Install(const Replacement& replacement) {
    if (!internal::EntryExists(replacement.Temporary)) return 0;
    if (!replacement.Copy) return ::rename(replacement.Temporary.c_str(), replacement.Target.c_str()) == 0 ? 0 : errno;
    std::vector<uint8_t> bytes;
    if (!ReadAll(replacement.Temporary, bytes)) return errno != 0 ? errno : EIO;
    const int descriptor = ::open(replacement.Target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno;
    int error = WriteAll(descriptor, bytes.data(), bytes.size());
    if (error == 0 && ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (error == 0 && ::fsync(descriptor) != 0) error = errno;
    ::close(descriptor);
    if (error != 0) return error;
    return ::unlink(replacement.Temporary.c_str()) == 0 ? 0 : errno;
}

std::string JournalText(const std::vector<Replacement>& replacements) {
    std::string text = std::string(JournalHeader) + "\n" + std::to_string(replacements.size()) + "\n";
    for (const Replacement& r : replacements) {
        const std::string temporary = BaseName(r.Temporary);
        text += std::string(r.Copy ? "C " : "R ") + std::to_string(r.Entry.size()) + ":" + r.Entry + " " +
                std::to_string(temporary.size()) + ":" + temporary + "\n";
    }
    return text + "END " + Hex(Fnv1a(text)) + "\n";
}

// Reads "<length>:<bytes>" at position; false when the text does not hold one.
bool TakeCounted(const std::string& text, size_t& position, std::string& value) {
    const size_t colon = text.find(':', position);
    if (colon == std::string::npos || colon == position || colon - position > 9) return false;
    size_t length = 0;
    for (size_t i = position; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        length = length * 10 + static_cast<size_t>(text[i] - '0');
    }
    if (colon + 1 + length > text.size()) return false;
    value = text.substr(colon + 1, length);
    position = colon + 1 + length;
    return true;
}

// The replacements of a complete journal; nothing when the text is not one.
std::optional<std::vector<Replacement>> ParseJournal(const std::string& hostFolder, const std::string& text) {
    const size_t end = text.rfind("END ");
    if (end == std::string::npos || text.size() != end + 4 + 16 + 1 || text.back() != '\n') return std::nullopt;
    if (text.substr(end + 4, 16) != Hex(Fnv1a(std::string_view(text).substr(0, end)))) return std::nullopt;
    size_t position = 0;
    auto line = [&](std::string& out) {
        const size_t stop = text.find('\n', position);
        if (stop == std::string::npos || stop > end) return false;
        out = text.substr(position, stop - position);
        position = stop + 1;
        return true;
    };
    std::string header, countText;
    if (!line(header) || header != JournalHeader || !line(countText) || countText.empty() || countText.size() > 4)
        return std::nullopt;
    if (countText.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const size_t count = std::stoul(countText);
    std::vector<Replacement> replacements;
    for (size_t i = 0; i < count; ++i) {
        if (position + 2 > end || (text[position] != 'R' && text[position] != 'C') || text[position + 1] != ' ')
            return std::nullopt;
        Replacement r;
        r.Copy = text[position] == 'C';
        position += 2;
        std::string target, temporary;
        if (!TakeCounted(text, position, target) || position >= end || text[position] != ' ') return std::nullopt;
        ++position;
        if (!TakeCounted(text, position, temporary) || position >= end || text[position] != '\n') return std::nullopt;
        ++position;
        // Plain names only, and only our own temporary files are ever moved: a damaged or
        // planted journal cannot make the roll-forward put some other file in place.
        const auto plain = [](const std::string& name) {
            return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
        };
        if (!plain(target) || !plain(temporary) || temporary.rfind(TransactionFilePrefix, 0) != 0) return std::nullopt;
        r.Entry = target;
        r.Target = FollowLinks(Child(hostFolder, target));
        if (r.Target.empty()) return std::nullopt;
        r.Temporary = Child(ParentOf(r.Target), temporary);
        replacements.push_back(std::move(r));
    }
    if (position != end) return std::nullopt;
    return replacements;
}

Recovery RecoverHostFolder(const std::string& hostFolder) {
    if (!internal::IsDirectory(hostFolder)) return Recovery::Nothing;
    Recovery result = Recovery::Nothing;
    const std::string journal = Child(hostFolder, JournalName);
    std::vector<uint8_t> bytes;
    if (internal::EntryExists(journal) && ReadAll(journal, bytes)) {
        const auto replacements = ParseJournal(hostFolder, std::string(bytes.begin(), bytes.end()));
        if (replacements) {
            std::set<std::string> folders = {hostFolder};
            for (const Replacement& r : *replacements) {
                // A replacement that cannot be put in place now keeps the journal for the
                // next attempt: the commit has happened, it must not be undone.
                if (Install(r) != 0) return Recovery::Nothing;
                folders.insert(ParentOf(r.Target));
            }
            for (const std::string& folder : folders) SyncFolder(folder);
            result = Recovery::RolledForward;
        }
        ::unlink(journal.c_str());
        SyncFolder(hostFolder);
        if (!replacements) result = Recovery::CleanedUp;
    }
    // Without a journal (or after rolling it forward) every file of ours left here is
    // the rest of a commit that never happened, or of an atomic replacement cut short.
    // The folder's entries from its listing, which the look-ups of this open then share.
    {
        std::vector<std::string> leftovers;
        ForEachFolderEntry(hostFolder, [&](std::string_view entry) {
            if (entry.rfind(TransactionFilePrefix, 0) != 0) return;
            const std::string name(entry);
            struct stat info {};
            if (::lstat(Child(hostFolder, name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
                leftovers.push_back(name);
        });
        for (const std::string& name : leftovers) ::unlink(Child(hostFolder, name).c_str());
        if (!leftovers.empty()) {
            SyncFolder(hostFolder);
            if (result == Recovery::Nothing) result = Recovery::CleanedUp;
        }
    }
    return result;
}

// One file to be replaced, found and checked.
struct Planned {
    std::string DosPath;  // what a failure names
    Replacement Where;
    bool Existed = false;
    struct stat Old {};
    const std::vector<uint8_t>* Bytes = nullptr;
    int Descriptor = -1;
};

// Removes the temporary files of a commit that did not reach its journal.
struct TemporaryFiles {
    std::vector<Planned>& Files;
    bool Committed = false;
    ~TemporaryFiles() {
        for (Planned& file : Files) {
            if (file.Descriptor >= 0) ::close(file.Descriptor);
            if (!Committed && !file.Where.Temporary.empty()) ::unlink(file.Where.Temporary.c_str());
        }
    }
};

uint64_t Blocks(uint64_t bytes) { return (bytes + 4095) / 4096 * 4096; }

// The commit itself. names[i] is the host path of files[i]'s target before links are
// followed; dosPaths[i] what failures name; counted: the steps are file operations.
void CommitHost(const std::string& hostFolder, const std::string& dosFolder, const std::vector<std::string>& hostPaths,
                const std::vector<std::string>& dosPaths, const std::vector<FileContent>& files, bool counted) {
    RecoverHostFolder(hostFolder);
    if (!internal::IsDirectory(hostFolder)) Fail(PathNotFound, dosFolder);
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);

    // Step 1: every target checked before anything is written.
    std::vector<Planned> planned(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        Planned& p = planned[i];
        p.DosPath = dosPaths[i];
        p.Bytes = &files[i].Bytes;
        if (counted) CountFileOperation(p.DosPath);
        // The journal names the folder's entry; the resolver gives a child of the folder.
        if (ParentOf(hostPaths[i]) != hostFolder) Fail(BadFileName, p.DosPath);
        p.Where.Entry = BaseName(hostPaths[i]);
        p.Where.Target = FollowLinks(hostPaths[i]);
        if (p.Where.Target.empty()) FailErrno(ELOOP, p.DosPath);
        const std::string folder = ParentOf(p.Where.Target);
        if (!internal::IsDirectory(folder)) Fail(PathNotFound, p.DosPath);
        if (::stat(p.Where.Target.c_str(), &p.Old) == 0) {
            if (!S_ISREG(p.Old.st_mode)) Fail(PathFileAccessError, p.DosPath);
            if (::access(p.Where.Target.c_str(), W_OK) != 0) FailErrno(errno, p.DosPath);
            p.Existed = true;
            p.Where.Copy = p.Old.st_nlink > 1;
        } else if (errno != ENOENT) {
            FailErrno(errno, p.DosPath);
        }
        // A new file needs a folder we may write; so does the temporary file of every save.
        if (::access(folder.c_str(), W_OK | X_OK) != 0) FailErrno(errno, p.DosPath);
    }
    // Room for every temporary file (and, for a copy into a linked file, the copy) and
    // the journal, on each file system involved.
    std::map<dev_t, uint64_t> needed;
    for (Planned& p : planned) {
        const std::string folder = ParentOf(p.Where.Target);
        struct stat folderInfo {};
        struct statvfs space {};
        if (::stat(folder.c_str(), &folderInfo) != 0 || ::statvfs(folder.c_str(), &space) != 0) continue;
        uint64_t& need = needed[folderInfo.st_dev];
        if (need == 0) need = 2 * 4096;  // the journal and its temporary name
        need += Blocks(p.Bytes->size()) * (p.Where.Copy ? 2 : 1);
        const uint64_t blocks = ::geteuid() == 0 ? space.f_bfree : space.f_bavail;
        if (static_cast<uint64_t>(blocks) * space.f_frsize < need) Fail(DiskFull, p.DosPath);
    }

    // Step 2: the complete new files, durable, beside their targets.
    TemporaryFiles temporaries{planned};
    for (Planned& p : planned) {
        if (counted) CountFileOperation(p.DosPath);
        std::string pattern = Child(ParentOf(p.Where.Target), TemporaryPattern);
        p.Descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (p.Descriptor < 0) FailErrno(errno, p.DosPath);
        p.Where.Temporary = pattern;
        if (p.Existed) {
            // The replaced file keeps its owner and group (only root may give a file
            // away; anyone else keeps what the host allows) and its permission bits.
            if (::fchown(p.Descriptor, p.Old.st_uid, p.Old.st_gid) != 0)
                if (::fchown(p.Descriptor, static_cast<uid_t>(-1), p.Old.st_gid) != 0) {
                    // Not ours to give: the new file stays the saver's, as any editor's would.
                }
            ::fchmod(p.Descriptor, p.Old.st_mode & 07777);
        } else {
            ::fchmod(p.Descriptor, 0666 & ~umaskNow);
        }
        if (const int error = WriteAll(p.Descriptor, p.Bytes->data(), p.Bytes->size())) FailErrno(error, p.DosPath);
        if (counted) CountFileOperation(p.DosPath);
        if (::fsync(p.Descriptor) != 0) FailErrno(errno, p.DosPath);
        const int descriptor = p.Descriptor;
        p.Descriptor = -1;
        if (::close(descriptor) != 0 && errno != EINTR) FailErrno(errno, p.DosPath);
    }

    // Step 3: the journal. Once it is in place the save has happened.
    std::vector<Replacement> replacements;
    for (const Planned& p : planned) replacements.push_back(p.Where);
    const std::string journalPath = Child(hostFolder, JournalName);
    const std::string journalDos = dosFolder.empty() ? std::string(JournalName) : dosFolder;
    if (counted) CountFileOperation(journalDos);
    {
        const std::string text = JournalText(replacements);
        std::string pattern = Child(hostFolder, ".kyrel98-journal-XXXXXX");
        const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor < 0) FailErrno(errno, journalDos);
        int error = WriteAll(descriptor, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        if (error == 0 && ::fsync(descriptor) != 0) error = errno;
        ::close(descriptor);
        if (error == 0 && ::rename(pattern.c_str(), journalPath.c_str()) != 0) error = errno;
        if (error != 0) {
            ::unlink(pattern.c_str());
            FailErrno(error, journalDos);
        }
        SyncFolder(hostFolder);
    }
    temporaries.Committed = true;

    // Step 4: into place, durable, journal gone.
    std::set<std::string> folders = {hostFolder};
    for (const Replacement& r : replacements) {
        if (const int error = Install(r)) {
            // The journal stays: the next RecoverFolder finishes what the host refused now.
            FailErrno(error, dosFolder);
        }
        folders.insert(ParentOf(r.Target));
    }
    for (const std::string& folder : folders) SyncFolder(folder);
    ::unlink(journalPath.c_str());
    SyncFolder(hostFolder);
}

std::string DosFolderWithSeparator(const std::string& dosFolder) {
    if (dosFolder.empty() || dosFolder.back() == '\\' || dosFolder.back() == '/' || dosFolder.back() == ':')
        return dosFolder;
    return dosFolder + "\\";
}

// A plain folder, made if missing (with the folders above it); false when it cannot be.
bool MakeFolders(const std::string& hostPath) {
    if (internal::IsDirectory(hostPath)) return true;
    const std::string parent = ParentOf(hostPath);
    if (parent != hostPath && !MakeFolders(parent)) return false;
    if (::mkdir(hostPath.c_str(), 0777) != 0 && errno != EEXIST) return false;
    SyncFolder(parent);
    return internal::IsDirectory(hostPath);
}

void RemoveFolder(const std::string& hostPath) {
    if (DIR* directory = ::opendir(hostPath.c_str())) {
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(directory);
        for (const std::string& name : names) ::unlink(Child(hostPath, name).c_str());
    }
    ::rmdir(hostPath.c_str());
}

// "2026-12-25_0615" or "2026-12-25_0615_3": the name of a backup set, and its place in
// time (the date, then the number of the set within that minute).
std::optional<std::pair<std::string, int>> BackupSetOrder(const std::string& name) {
    static constexpr const char* Shape = "dddd-dd-dd_dddd";
    const size_t length = std::strlen(Shape);
    if (name.size() < length) return std::nullopt;
    for (size_t i = 0; i < length; ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (Shape[i] == 'd' ? !digit : name[i] != Shape[i]) return std::nullopt;
    }
    if (name.size() == length) return std::pair{name, 1};
    if (name[length] != '_' || name.size() == length + 1 || name.size() > length + 6) return std::nullopt;
    const std::string number = name.substr(length + 1);
    if (number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::pair{name.substr(0, length), std::stoi(number)};
}

std::string StateRoot() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return Child(state, "kyrel98");
    std::string home;
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/') {
        home = h;
    } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        home = user->pw_dir;
    } else {
        home = "/tmp";
    }
    return Child(Child(Child(home, ".local"), "state"), "kyrel98");
}

std::string GameFolderHost(const std::string& dosFolder) { return WithoutTrailingSlash(HostPath(DosFolderWithSeparator(dosFolder) + ".")); }

}  // namespace

void CommitFiles(const std::string& dosFolder, const std::vector<FileContent>& files) {
    const std::string folder = DosFolderWithSeparator(dosFolder);
    const std::string hostFolder = WithoutTrailingSlash(HostPath(folder + "."));
    std::vector<std::string> hostPaths, dosPaths;
    for (const FileContent& file : files) {
        dosPaths.push_back(folder + file.Name);
        hostPaths.push_back(HostPath(folder + file.Name));
    }
    CommitHost(hostFolder, folder, hostPaths, dosPaths, files, true);
}

Recovery RecoverFolder(const std::string& dosFolder) {
    try {
        return RecoverHostFolder(GameFolderHost(dosFolder));
    } catch (const Failure&) {
        return Recovery::Nothing;  // a name that cannot be a folder holds nothing to recover
    }
}

std::string BackUpFiles(const std::string& dosFolder, const std::vector<std::string>& names, int keepSets) {
    const std::string folder = DosFolderWithSeparator(dosFolder);
    std::vector<FileContent> files;
    for (const std::string& name : names) {
        if (!FileExists(folder + name)) continue;
        files.push_back({name, ReadWholeFile(folder + name)});
    }
    if (files.empty()) return {};

    const std::string root = Child(GameFolderHost(folder), BackupFolderName);
    const std::string rootDos = folder + BackupFolderName;
    if (!MakeFolders(root)) FailErrno(errno, rootDos);
    const std::string stamp = LocalTime("%Y-%m-%d_%H%M");
    std::string set = Child(root, stamp);
    for (int number = 2; internal::EntryExists(set); ++number) set = Child(root, stamp + "_" + std::to_string(number));
    if (::mkdir(set.c_str(), 0777) != 0) FailErrno(errno, rootDos);
    SyncFolder(root);
    std::vector<std::string> hostPaths, dosPaths;
    for (const FileContent& file : files) {
        hostPaths.push_back(Child(set, file.Name));
        dosPaths.push_back(rootDos + "\\" + BaseName(set) + "\\" + file.Name);
    }
    try {
        CommitHost(set, rootDos, hostPaths, dosPaths, files, false);
    } catch (...) {
        RemoveFolder(set);
        throw;
    }

    // The newest sets stay; any other folder in there is the user's and left alone.
    std::vector<std::pair<std::pair<std::string, int>, std::string>> sets;
    if (DIR* directory = ::opendir(root.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            if (const auto order = BackupSetOrder(name); order && internal::IsDirectory(Child(root, name)))
                sets.push_back({*order, name});
        }
        ::closedir(directory);
    }
    std::sort(sets.begin(), sets.end());
    for (size_t i = 0; i + static_cast<size_t>(std::max(keepSets, 1)) < sets.size(); ++i)
        RemoveFolder(Child(root, sets[i].second));
    SyncFolder(root);
    return set;
}

std::string UnsavedFilesFolder(const std::string& dosFolder) {
    const std::string game = GameFolderHost(dosFolder);
    std::string name;
    for (const char c : BaseName(game)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (name.size() < 32) name += plain ? c : '_';
    }
    if (name.empty() || name[0] == '.') name = "_" + name;
    return Child(StateRoot(), name + "-" + Hex(Fnv1a(game)));
}

std::string KeepUnsavedFiles(const std::string& dosFolder, const std::vector<FileContent>& files) {
    const std::string folder = UnsavedFilesFolder(dosFolder);
    if (!MakeFolders(folder)) FailErrno(errno, DosPath(folder));
    std::string index = GameFolderHost(dosFolder) + "\n" + LocalTime("%d/%m/%Y %H:%M") + "\n";
    for (const FileContent& file : files) index += file.Name + "\n";
    std::vector<FileContent> all = files;
    all.push_back({UnsavedIndexName, std::vector<uint8_t>(index.begin(), index.end())});
    std::vector<std::string> hostPaths, dosPaths;
    for (const FileContent& file : all) {
        hostPaths.push_back(Child(folder, file.Name));
        dosPaths.push_back(DosPath(Child(folder, file.Name)));
    }
    CommitHost(folder, DosPath(folder), hostPaths, dosPaths, all, false);
    return folder;
}

std::optional<UnsavedFiles> FindUnsavedFiles(const std::string& dosFolder) {
    std::string folder;
    std::string game;
    try {
        folder = UnsavedFilesFolder(dosFolder);
        game = GameFolderHost(dosFolder);
    } catch (const Failure&) {
        return std::nullopt;
    }
    RecoverHostFolder(folder);
    std::vector<uint8_t> bytes;
    if (!ReadAll(Child(folder, UnsavedIndexName), bytes)) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    for (const uint8_t b : bytes) {
        if (b == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(b);
        }
    }
    if (lines.size() < 3 || lines[0] != game) return std::nullopt;
    UnsavedFiles found;
    found.SavedAt = lines[1];
    for (size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i].find('/') != std::string::npos) return std::nullopt;
        FileContent file{lines[i], {}};
        if (!ReadAll(Child(folder, lines[i]), file.Bytes)) return std::nullopt;
        found.Files.push_back(std::move(file));
    }
    return found;
}

void ForgetUnsavedFiles(const std::string& dosFolder) {
    try {
        const std::string folder = UnsavedFilesFolder(dosFolder);
        if (internal::IsDirectory(folder)) RemoveFolder(folder);
        SyncFolder(ParentOf(folder));
    } catch (const Failure&) {
    }
}

}  // namespace platform
