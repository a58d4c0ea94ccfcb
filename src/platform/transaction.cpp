// Transactions over the files of a folder, the outputs, backups and the keeping of
// unsaved edits. The order of the steps and why each is there is told in transaction.h.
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
// file over that file, C copies its bytes into it (a file with several hard links). END
// carries the FNV-1a hash of all the text before it: a journal that does not end so is
// damaged. The journal itself is written under a temporary name and renamed into place,
// so a commit never leaves half a journal: one that is not whole was damaged afterwards,
// and recovery then touches nothing.
//
// What a journal may make the roll-forward do: only rename our own temporary files over
// the entries of its own folder. The roll-forward follows an entry's links again (a game
// folder moved after a crash still finds its files); where they lead out of the folder it
// goes on only when the journal, the temporary file and the file it replaces all belong
// to the user who runs it, so a journal planted in a shared folder can never make
// someone else's run replace a file elsewhere. A journal of another user is finished
// only where it names the caller's files (a list's own) in its folder, and only as far
// as that user could have gone alone; the journal is writable by its owner alone.
#include "platform/transaction.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <span>

#include "platform/file_state.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

using internal::ChildPath;
using internal::ParentFolder;

constexpr const char* JournalHeader = "KYREL98 JOURNAL 1";
constexpr const char* SavePrefix = ".kyrel98-save-";
constexpr const char* TemporaryPattern = ".kyrel98-save-XXXXXX";
constexpr const char* OldFilePattern = ".kyrel98-old-XXXXXX";
constexpr const char* SetPattern = ".kyrel98-set-XXXXXX";
constexpr const char* UnsavedIndexName = "FOLDER";
constexpr int MaxLinkDepth = 40;
// A journal of the five files is a few hundred bytes; anything far beyond is not one.
constexpr size_t MaxJournalSize = 1 << 20;

[[noreturn]] void Fail(int code, const std::string& dosPath) {
    std::string what = FailureDescription(code);
    if (!dosPath.empty()) what += ": " + dosPath;
    throw Failure(code, what, dosPath);
}

[[noreturn]] void FailErrno(int hostErrno, const std::string& dosPath) { Fail(FailureCodeFromErrno(hostErrno), dosPath); }

std::string BaseName(const std::string& hostPath) {
    const size_t slash = hostPath.find_last_of('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A link the kernel itself would not follow for this user (fs.protected_symlinks): in a
// folder with the sticky bit that everyone may write, a link of neither this user nor the
// folder's owner, which anyone could have planted there.
bool PlantedLink(const std::string& path, const struct stat& link) {
    struct stat folder {};
    if (::stat(ParentFolder(path).c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

// The file a path finally names: symbolic links followed, also a dangling one (the save
// then creates the file the link points to). "" with errno ELOOP for a loop, EACCES for a
// link planted in a shared folder with the sticky bit.
std::string FollowLinks(std::string path) {
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        if (PlantedLink(path, info)) {
            errno = EACCES;
            return {};
        }
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) return path;
        link.resize(static_cast<size_t>(length));
        path = (!link.empty() && link[0] == '/') ? link : ChildPath(ParentFolder(path), link);
    }
    errno = ELOOP;
    return {};
}

// Makes a folder's entries durable; errno on failure, 0 on success.
int SyncFolder(const std::string& hostFolder) {
    const int descriptor = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return errno;
    int error = ::fsync(descriptor) == 0 ? 0 : errno;
    // A file system that cannot sync folders (some network ones) has nothing to make durable.
    if (error == EINVAL || error == ENOTSUP) error = 0;
    if (::close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
    return error;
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

// Writes all bytes from the descriptor's position on (pipes, devices); errno or 0.
int WriteStream(int descriptor, const uint8_t* data, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(descriptor, data + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Reads a whole host file, never through a link of that name when noFollow; errno or 0.
int ReadHostFile(const std::string& hostPath, std::vector<uint8_t>& bytes, bool noFollow = false) {
    const int descriptor = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0));
    if (descriptor < 0) return errno;
    const int error = internal::ReadDescriptor(descriptor, bytes);
    ::close(descriptor);
    return error;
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

// --- the test hook of step 4 ------------------------------------------------------------

struct RenameInjection {
    int Seen = 0, First = 0, Count = 0, Error = 0;
};
RenameInjection Injection;

int CommitRename(const std::string& from, const std::string& to) {
    if (Injection.First > 0) {
        ++Injection.Seen;
        if (Injection.Seen >= Injection.First && Injection.Seen < Injection.First + Injection.Count)
            return Injection.Error;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// --- the replacements of one commit --------------------------------------------------

struct Replacement {
    bool Copy = false;      // several hard links: copy into the file instead of renaming
    std::string Entry;      // the name in the folder that was saved to
    std::string Target;     // host path of the file finally written (links followed)
    std::string Temporary;  // host path of the complete new file beside it
};

// Writes bytes into an existing file in place, cut to their length, durable; errno or 0.
int CopyInto(const std::string& target, const std::vector<uint8_t>& bytes) {
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno;
    int error = WriteAll(descriptor, bytes.data(), bytes.size());
    if (error == 0 && ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (error == 0 && ::fsync(descriptor) != 0) error = errno;
    if (::close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
    return error;
}

// Puts one replacement in place. Idempotent: a replacement whose temporary file is gone
// has been put in place already. Returns errno, 0 on success.
int Install(const Replacement& replacement) {
    if (!internal::EntryExists(replacement.Temporary)) return 0;
    if (!replacement.Copy) return CommitRename(replacement.Temporary, replacement.Target);
    std::vector<uint8_t> bytes;
    if (const int error = ReadHostFile(replacement.Temporary, bytes, true)) return error;
    if (const int error = CopyInto(replacement.Target, bytes)) return error;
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

// The replacements of a whole journal; nothing when the text is not one.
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
        // Plain names only, and only our own temporary files are ever moved.
        const auto plain = [](const std::string& name) {
            return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
        };
        if (!plain(target) || !plain(temporary) || temporary.rfind(SavePrefix, 0) != 0 ||
            target.rfind(TransactionFilePrefix, 0) == 0)
            return std::nullopt;
        r.Entry = target;
        r.Target = FollowLinks(ChildPath(hostFolder, target));
        if (r.Target.empty()) return std::nullopt;
        r.Temporary = ChildPath(ParentFolder(r.Target), temporary);
        replacements.push_back(std::move(r));
    }
    if (position != end) return std::nullopt;
    return replacements;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat x {}, y {};
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// The name of a folder's entry as DOS sees it, for comparing with a DOS name.
bool SameDosName(const std::string& entry, const std::string& dosName) {
    if (entry.size() != dosName.size()) return false;
    for (size_t i = 0; i < entry.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(entry[i])) != std::toupper(static_cast<unsigned char>(dosName[i])))
            return false;
    return true;
}

bool AmongNames(const std::string& entry, const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return SameDosName(entry, name); });
}

// May the roll-forward write this replacement? A journal of the user running it: inside
// its folder always, through a link out of it only for files of that user. A journal of
// another user: only what that user could have done alone, to the files the caller names
// (a list's own files): a rename, in this very folder, of a plain file with one link over
// an entry of one of those names, which in a folder with the sticky bit must be that
// user's own (or the folder theirs). Anything else is left for its owner.
bool MayRollForward(const std::string& hostFolder, const struct stat& journal, const Replacement& r,
                    const std::vector<std::string>& othersMayFinish) {
    const uid_t me = ::geteuid();
    struct stat info {};
    if (journal.st_uid != me) {
        if (r.Copy || !SameFile(ParentFolder(r.Target), hostFolder)) return false;
        if (!AmongNames(r.Entry, othersMayFinish) || !AmongNames(BaseName(r.Target), othersMayFinish)) return false;
        if (::lstat(r.Temporary.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || info.st_nlink != 1)) return false;
        struct stat folder {};
        if (::stat(hostFolder.c_str(), &folder) != 0) return false;
        if ((folder.st_mode & S_ISVTX) != 0 && folder.st_uid != journal.st_uid && ::lstat(r.Target.c_str(), &info) == 0 &&
            info.st_uid != journal.st_uid)
            return false;
        return true;
    }
    if (SameFile(ParentFolder(r.Target), hostFolder)) return true;
    if (::lstat(r.Temporary.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || info.st_uid != me)) return false;
    if (::lstat(r.Target.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || info.st_uid != me)) return false;
    return true;
}

// Removes the plain files of ours (the prefix) in a folder; true when there were any.
// The folder's entries come from its listing, which the look-ups of this open then share.
bool SweepLeftovers(const std::string& hostFolder) {
    std::vector<std::string> leftovers;
    ForEachFolderEntry(hostFolder, [&](std::string_view entry) {
        if (entry.rfind(TransactionFilePrefix, 0) != 0) return;
        const std::string name(entry);
        struct stat info {};
        if (::lstat(ChildPath(hostFolder, name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            leftovers.push_back(name);
    });
    for (const std::string& name : leftovers) ::unlink(ChildPath(hostFolder, name).c_str());
    if (!leftovers.empty()) SyncFolder(hostFolder);
    return !leftovers.empty();
}

void RemoveFolder(const std::string& hostPath);

// What a killed backup left in the folder's kyrel98-backups: hidden sets being assembled,
// and sets of an older kind that still hold a journal or temporary files of ours.
bool SweepBackupLeftovers(const std::string& hostFolder) {
    const std::string root = ChildPath(hostFolder, BackupFolderName);
    struct stat info {};
    if (::lstat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    std::vector<std::string> broken;
    if (DIR* directory = ::opendir(root.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::string set = ChildPath(root, name);
            if (::lstat(set.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
            bool leftover = name.rfind(TransactionFilePrefix, 0) == 0;
            if (!leftover) {
                if (DIR* inner = ::opendir(set.c_str())) {
                    while (const dirent* file = ::readdir(inner))
                        if (std::string(file->d_name).rfind(TransactionFilePrefix, 0) == 0) leftover = true;
                    ::closedir(inner);
                }
            }
            if (leftover) broken.push_back(set);
        }
        ::closedir(directory);
    }
    for (const std::string& set : broken) {
        // A set of the older kind goes out of sight first, as pruning does.
        const std::string name = BaseName(set);
        const std::string gone = ChildPath(root, std::string(TransactionFilePrefix) + "gone-" + name);
        RemoveFolder(name.rfind(TransactionFilePrefix, 0) != 0 && ::rename(set.c_str(), gone.c_str()) == 0 ? gone : set);
    }
    if (!broken.empty()) SyncFolder(root);
    return !broken.empty();
}

// The recovery itself, the lock held.
Recovery RecoverLocked(const std::string& hostFolder, const std::string& dosFolder, RecoveryProblem* problem,
                       const std::vector<std::string>& othersMayFinish) {
    const auto blocked = [&](int code) {
        if (problem != nullptr) *problem = RecoveryProblem{dosFolder + JournalName, code};
        return Recovery::Blocked;
    };
    const std::string journal = ChildPath(hostFolder, JournalName);
    struct stat info {};
    Recovery result = Recovery::Nothing;
    if (::lstat(journal.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return blocked(PathFileAccessError);
        if (static_cast<uint64_t>(info.st_size) > MaxJournalSize) return blocked(DiskMediaError);
        std::vector<uint8_t> bytes;
        if (const int error = ReadHostFile(journal, bytes, true)) return blocked(FailureCodeFromErrno(error));
        const auto replacements = ParseJournal(hostFolder, std::string(bytes.begin(), bytes.end()));
        if (!replacements) return blocked(DiskMediaError);
        for (const Replacement& r : *replacements)
            if (!MayRollForward(hostFolder, info, r, othersMayFinish)) return blocked(PermissionDenied);
        std::set<std::string> folders = {hostFolder};
        for (const Replacement& r : *replacements) {
            // A replacement that cannot be put in place now keeps the journal for the
            // next attempt: the commit has happened, it must not be undone.
            if (const int error = Install(r)) return blocked(FailureCodeFromErrno(error));
            folders.insert(ParentFolder(r.Target));
        }
        for (const std::string& folder : folders)
            if (const int error = SyncFolder(folder)) return blocked(FailureCodeFromErrno(error));
        if (::unlink(journal.c_str()) != 0) return blocked(FailureCodeFromErrno(errno));
        SyncFolder(hostFolder);
        result = Recovery::RolledForward;
    }
    // Without a journal (or after rolling it forward) every file of ours left here is
    // the rest of a commit that never happened.
    const bool swept = SweepLeftovers(hostFolder);
    const bool sets = SweepBackupLeftovers(hostFolder);
    if ((swept || sets) && result == Recovery::Nothing) result = Recovery::CleanedUp;
    return result;
}

Recovery RecoverHostFolder(const std::string& hostFolder, const std::string& dosFolder, RecoveryProblem* problem,
                           const std::vector<std::string>& othersMayFinish) {
    if (!internal::IsDirectory(hostFolder)) return Recovery::Nothing;
    const internal::FolderLockScope lock(hostFolder);
    if (lock.HeldByAnother()) return Recovery::Busy;
    return RecoverLocked(hostFolder, dosFolder, problem, othersMayFinish);
}

// One file to be replaced, found and checked.
struct Planned {
    std::string DosPath;  // what a failure names
    Replacement Where;
    bool Existed = false;
    struct stat Old {};
    std::span<const uint8_t> Bytes;
    const OutputContent* Content = nullptr;
    int Descriptor = -1;
    std::string OldLink;           // a hard link of the old file, kept until the end
    std::vector<uint8_t> OldBytes;  // the old bytes of a file copied into (several links)
    bool Installed = false;
};

// Removes the temporary files of a commit that did not reach its journal.
struct TemporaryFiles {
    std::vector<Planned>& Files;
    bool Committed = false;
    ~TemporaryFiles() {
        for (Planned& file : Files) {
            if (file.Descriptor >= 0) ::close(file.Descriptor);
            if (Committed) continue;
            if (!file.Where.Temporary.empty()) ::unlink(file.Where.Temporary.c_str());
            if (!file.OldLink.empty()) ::unlink(file.OldLink.c_str());
        }
    }
};

uint64_t Blocks(uint64_t bytes) { return (bytes + 4095) / 4096 * 4096; }

struct HostFile {
    std::string Host;  // the host path before links are followed
    std::string Dos;   // what failures name
    std::span<const uint8_t> Bytes;
    const OutputContent* Content = nullptr;  // instead of Bytes: made as it is written
};

[[noreturn]] void FailCommit(int hostErrno, const std::string& dosPath, CommitFailure::Outcome outcome) {
    const int code = FailureCodeFromErrno(hostErrno);
    throw CommitFailure(Failure(code, FailureDescription(code) + ": " + dosPath, dosPath), outcome);
}

// Step 4 when the host refuses a rename: try the rest again; what still fails is undone
// from the old files; only when that fails too does the journal stay.
void FinishRefusedCommit(std::vector<Planned>& planned, const std::string& journalPath, const std::string& hostFolder,
                         int firstError, const std::string& firstDos) {
    bool complete = true;
    for (Planned& p : planned) {
        if (p.Installed) continue;
        if (Install(p.Where) == 0)
            p.Installed = true;
        else
            complete = false;
    }
    std::set<std::string> folders = {hostFolder};
    for (const Planned& p : planned) folders.insert(ParentFolder(p.Where.Target));
    if (complete) {
        for (const std::string& folder : folders) SyncFolder(folder);
        ::unlink(journalPath.c_str());
        SyncFolder(hostFolder);
        for (const Planned& p : planned)
            if (!p.OldLink.empty()) ::unlink(p.OldLink.c_str());
        return;
    }
    // Undo: each installed file gets its new bytes back under the temporary name first
    // (so that a crash now still lets the journal roll the whole save forward), then its
    // old file back.
    bool undone = true;
    for (Planned& p : planned) {
        if (!p.Installed) continue;
        if (p.Where.Copy) {
            if (p.OldBytes.empty() && p.Existed && p.Old.st_size > 0) {
                undone = false;
                continue;
            }
            if (CopyInto(p.Where.Target, p.OldBytes) != 0) undone = false;
            continue;
        }
        if (p.OldLink.empty() && p.Existed) {
            undone = false;
            continue;
        }
        if (::link(p.Where.Target.c_str(), p.Where.Temporary.c_str()) != 0) {
            undone = false;
            continue;
        }
        const int error = p.Existed ? CommitRename(p.OldLink, p.Where.Target)
                                    : (::unlink(p.Where.Target.c_str()) == 0 ? 0 : errno);
        if (error != 0) {
            ::unlink(p.Where.Temporary.c_str());
            undone = false;
            continue;
        }
        p.OldLink.clear();
        p.Installed = false;
    }
    for (const std::string& folder : folders) SyncFolder(folder);
    if (!undone) FailCommit(firstError, firstDos, CommitFailure::Outcome::Pending);
    ::unlink(journalPath.c_str());
    SyncFolder(hostFolder);
    for (const Planned& p : planned) {
        ::unlink(p.Where.Temporary.c_str());
        if (!p.OldLink.empty()) ::unlink(p.OldLink.c_str());
    }
    FailCommit(firstError, firstDos, CommitFailure::Outcome::RolledBack);
}

// The commit itself. counted: the steps are file operations.
void CommitHost(const std::string& hostFolder, const std::string& dosFolder, const std::vector<HostFile>& files,
                bool counted) {
    using Outcome = CommitFailure::Outcome;
    const auto fail = [](int code, const std::string& dosPath) {
        throw CommitFailure(Failure(code, FailureDescription(code) + ": " + dosPath, dosPath), Outcome::Unchanged);
    };
    const auto failErrno = [&](int hostErrno, const std::string& dosPath) { fail(FailureCodeFromErrno(hostErrno), dosPath); };
    const bool journalled = files.size() > 1;
    // A commit of several files holds the folder's lock, so that no recovery of another
    // run takes its temporary files for leftovers; it finishes an interrupted one first.
    std::optional<internal::FolderLockScope> lock;
    if (journalled) {
        lock.emplace(hostFolder);
        if (lock->HeldByAnother()) fail(PermissionDenied, dosFolder);
        // Another user's interrupted commit is finished only among the names this one writes.
        std::vector<std::string> names;
        for (const HostFile& file : files) names.push_back(BaseName(file.Host));
        RecoveryProblem problem;
        if (internal::IsDirectory(hostFolder) && RecoverLocked(hostFolder, dosFolder, &problem, names) == Recovery::Blocked)
            fail(problem.Code, problem.Journal);
    }
    if (!internal::IsDirectory(hostFolder)) fail(PathNotFound, dosFolder);
    const mode_t umaskNow = internal::CurrentUmask();
    struct stat folderInfo {};
    if (::stat(hostFolder.c_str(), &folderInfo) != 0) failErrno(errno, dosFolder);

    // Step 1: every target checked before anything is written.
    std::vector<Planned> planned(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        Planned& p = planned[i];
        p.DosPath = files[i].Dos;
        p.Bytes = files[i].Bytes;
        p.Content = files[i].Content;
        if (counted) CountFileOperation(p.DosPath);
        // The journal names the folder's entry; the resolver gives a child of the folder.
        if (ParentFolder(files[i].Host) != hostFolder) fail(BadFileName, p.DosPath);
        p.Where.Entry = BaseName(files[i].Host);
        if (p.Where.Entry.rfind(TransactionFilePrefix, 0) == 0) fail(BadFileName, p.DosPath);
        p.Where.Target = FollowLinks(files[i].Host);
        if (p.Where.Target.empty()) failErrno(errno, p.DosPath);
        const std::string folder = ParentFolder(p.Where.Target);
        if (!internal::IsDirectory(folder)) fail(PathNotFound, p.DosPath);
        if (::stat(p.Where.Target.c_str(), &p.Old) == 0) {
            if (!S_ISREG(p.Old.st_mode)) fail(PathFileAccessError, p.DosPath);
            if (::access(p.Where.Target.c_str(), W_OK) != 0) failErrno(errno, p.DosPath);
            p.Existed = true;
            p.Where.Copy = p.Old.st_nlink > 1;
        } else if (errno != ENOENT) {
            failErrno(errno, p.DosPath);
        }
        // A new file needs a folder we may write; so does the temporary file of every save.
        if (::access(folder.c_str(), W_OK | X_OK) != 0) failErrno(errno, p.DosPath);
        for (size_t k = 0; k < i; ++k)
            if (planned[k].Where.Target == p.Where.Target) fail(BadFileName, p.DosPath);
    }
    // Room for every temporary file (and, for a copy into a linked file, the copy) and
    // the journal, on each file system involved.
    std::map<dev_t, uint64_t> needed;
    for (Planned& p : planned) {
        const std::string folder = ParentFolder(p.Where.Target);
        struct stat info {};
        struct statvfs space {};
        if (::stat(folder.c_str(), &info) != 0 || ::statvfs(folder.c_str(), &space) != 0) continue;
        uint64_t& need = needed[info.st_dev];
        if (need == 0) need = journalled ? 2 * 4096 : 0;  // the journal and its temporary name
        need += Blocks(p.Bytes.size()) * (p.Where.Copy ? 2 : 1);
        const uint64_t blocks = ::geteuid() == 0 ? space.f_bfree : space.f_bavail;
        if (static_cast<uint64_t>(blocks) * space.f_frsize < need) fail(DiskFull, p.DosPath);
    }

    // Step 2: the complete new files, durable, beside their targets.
    TemporaryFiles temporaries{planned};
    mode_t journalMode = 0;
    for (Planned& p : planned) {
        if (counted) CountFileOperation(p.DosPath);
        std::string pattern = ChildPath(ParentFolder(p.Where.Target), TemporaryPattern);
        p.Descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (p.Descriptor < 0) failErrno(errno, p.DosPath);
        p.Where.Temporary = pattern;
        mode_t mode = 0666 & ~umaskNow;
        if (p.Existed) {
            // The replaced file keeps its owner and group (only root may give a file
            // away; anyone else keeps what the host allows) and its permission bits.
            if (::fchown(p.Descriptor, p.Old.st_uid, p.Old.st_gid) != 0)
                if (::fchown(p.Descriptor, static_cast<uid_t>(-1), p.Old.st_gid) != 0) {
                    // Not ours to give: the new file stays the saver's, as any editor's would.
                }
            mode = p.Old.st_mode & 07777;
        } else if (::fchown(p.Descriptor, static_cast<uid_t>(-1), folderInfo.st_gid) != 0) {
            // A group the saver is not in: the file keeps the saver's group.
        }
        if (::fchmod(p.Descriptor, mode) != 0) failErrno(errno, p.DosPath);
        journalMode |= mode & 0666;
        if (p.Content != nullptr) {
            (*p.Content)([&](std::string_view piece) {
                const int error = WriteStream(p.Descriptor, reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
                if (error != 0) failErrno(error, p.DosPath);
            });
        } else if (const int error = WriteAll(p.Descriptor, p.Bytes.data(), p.Bytes.size())) {
            failErrno(error, p.DosPath);
        }
        if (counted) CountFileOperation(p.DosPath);
        if (::fsync(p.Descriptor) != 0) failErrno(errno, p.DosPath);
        const int descriptor = p.Descriptor;
        p.Descriptor = -1;
        if (::close(descriptor) != 0 && errno != EINTR) failErrno(errno, p.DosPath);
    }

    // A transaction of one: its rename is the commit.
    if (!journalled) {
        Planned& p = planned.front();
        if (const int error = Install(p.Where)) failErrno(error, p.DosPath);
        temporaries.Committed = true;
        if (const int error = SyncFolder(ParentFolder(p.Where.Target))) failErrno(error, p.DosPath);
        return;
    }

    // The old files stay reachable until the end, so that a refused rename can be undone.
    for (Planned& p : planned) {
        if (!p.Existed) continue;
        if (p.Where.Copy) {
            if (ReadHostFile(p.Where.Target, p.OldBytes) != 0) p.OldBytes.clear();
            continue;
        }
        for (int attempt = 0; attempt < 8 && p.OldLink.empty(); ++attempt) {
            std::string pattern = ChildPath(ParentFolder(p.Where.Target), OldFilePattern);
            const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
            if (descriptor < 0) break;
            ::close(descriptor);
            ::unlink(pattern.c_str());
            if (::link(p.Where.Target.c_str(), pattern.c_str()) == 0) p.OldLink = pattern;
            else if (errno != EEXIST) break;
        }
    }

    // Step 3: the journal. Once it is in place the save has happened.
    std::vector<Replacement> replacements;
    for (const Planned& p : planned) replacements.push_back(p.Where);
    const std::string journalPath = ChildPath(hostFolder, JournalName);
    const std::string journalDos = dosFolder + JournalName;
    if (counted) CountFileOperation(journalDos);
    {
        const std::string text = JournalText(replacements);
        std::string pattern = ChildPath(hostFolder, ".kyrel98-journal-XXXXXX");
        const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor < 0) failErrno(errno, journalDos);
        // The next user of a shared folder must be able to read it: the folder's group,
        // the read and write bits of the files it replaces (the saver's own always).
        if (::fchown(descriptor, static_cast<uid_t>(-1), folderInfo.st_gid) != 0) {
            // Not a group of the saver's: it keeps the saver's group.
        }
        // Only its owner may change it: read by the others, it must not be rewritten by them.
        int error = ::fchmod(descriptor, (journalMode & 0444) | 0600) == 0 ? 0 : errno;
        if (error == 0) error = WriteAll(descriptor, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        if (error == 0 && ::fsync(descriptor) != 0) error = errno;
        if (::close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
        if (error == 0 && ::rename(pattern.c_str(), journalPath.c_str()) != 0) error = errno;
        if (error == 0) error = SyncFolder(hostFolder);
        if (error != 0) {
            ::unlink(pattern.c_str());
            ::unlink(journalPath.c_str());
            for (const Planned& p : planned)
                if (!p.OldLink.empty()) ::unlink(p.OldLink.c_str());
            failErrno(error, journalDos);
        }
    }
    temporaries.Committed = true;

    // Step 4: into place, durable, journal gone.
    std::set<std::string> folders = {hostFolder};
    for (Planned& p : planned) {
        if (const int error = Install(p.Where)) return FinishRefusedCommit(planned, journalPath, hostFolder, error, p.DosPath);
        p.Installed = true;
        folders.insert(ParentFolder(p.Where.Target));
    }
    bool durable = true;
    for (const std::string& folder : folders) durable = SyncFolder(folder) == 0 && durable;
    // A folder whose entries could not be made durable keeps the journal: should the
    // renames be lost, the next open puts them in place again.
    if (durable) {
        ::unlink(journalPath.c_str());
        SyncFolder(hostFolder);
    }
    for (const Planned& p : planned)
        if (!p.OldLink.empty()) ::unlink(p.OldLink.c_str());
}

std::string DosFolderWithSeparator(const std::string& dosFolder) {
    if (dosFolder.empty() || dosFolder.back() == '\\' || dosFolder.back() == '/' || dosFolder.back() == ':')
        return dosFolder;
    return dosFolder + "\\";
}

// A plain folder, made if missing (with the folders above it) with mode; false when it
// cannot be.
bool MakeFolders(const std::string& hostPath, mode_t mode = 0777) {
    if (internal::IsDirectory(hostPath)) return true;
    const std::string parent = ParentFolder(hostPath);
    if (parent != hostPath && !MakeFolders(parent, mode)) return false;
    if (::mkdir(hostPath.c_str(), mode) != 0 && errno != EEXIST) return false;
    SyncFolder(parent);
    return internal::IsDirectory(hostPath);
}

void RemoveFolder(const std::string& hostPath) {
    const int folder = ::open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        if (DIR* directory = ::fdopendir(folder)) {
            std::vector<std::string> names;
            while (const dirent* entry = ::readdir(directory)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            for (const std::string& name : names) ::unlinkat(folder, name.c_str(), 0);
            ::closedir(directory);
        } else {
            ::close(folder);
        }
    }
    ::rmdir(hostPath.c_str());
}

// "2026-12-25_061500" or "2026-12-25_061500_03" (and the older "2026-12-25_0615",
// "2026-12-25_0615_3"): the name of a backup set, and its place in time (date and time
// to the second, then the number of the set within that second).
std::optional<std::pair<std::string, int>> BackupSetOrder(const std::string& name) {
    static constexpr const char* Shape = "dddd-dd-dd_dddd";
    const size_t length = std::strlen(Shape);
    if (name.size() < length) return std::nullopt;
    for (size_t i = 0; i < length; ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (Shape[i] == 'd' ? !digit : name[i] != Shape[i]) return std::nullopt;
    }
    std::string time = name.substr(0, length);
    size_t at = length;
    if (name.size() >= length + 2 && std::isdigit(static_cast<unsigned char>(name[length])) &&
        std::isdigit(static_cast<unsigned char>(name[length + 1]))) {
        time += name.substr(length, 2);
        at += 2;
    } else {
        time += "00";
    }
    if (name.size() == at) return std::pair{time, 1};
    if (name[at] != '_' || name.size() == at + 1 || name.size() > at + 6) return std::nullopt;
    const std::string number = name.substr(at + 1);
    if (number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::pair{time, std::stoi(number)};
}

std::string HomeFolder() {
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/') return h;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return {};
}

// The places of kept edits, in the order of preference.
std::vector<std::string> StateRoots() {
    std::vector<std::string> roots;
    const auto add = [&](const std::string& root) {
        if (!root.empty() && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    };
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/')
        add(ChildPath(state, "kyrel98"));
    if (const std::string home = HomeFolder(); !home.empty())
        add(ChildPath(ChildPath(ChildPath(home, ".local"), "state"), "kyrel98"));
    if (const std::string scratch = ScratchBaseFolder(); !scratch.empty())
        add(ChildPath(scratch, "kyrel98-state-" + std::to_string(::getuid())));
    return roots;
}

std::string GameFolderHost(const std::string& dosFolder) { return WithoutTrailingSlash(HostPath(DosFolderWithSeparator(dosFolder) + ".")); }

std::string UnsavedSetName(const std::string& game) {
    std::string name;
    for (const char c : BaseName(game)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (name.size() < 32) name += plain ? c : '_';
    }
    if (name.empty() || name[0] == '.') name = "_" + name;
    return name + "-" + Hex(Fnv1a(game));
}

std::vector<HostFile> HostFiles(const std::string& hostFolder, const std::string& dosFolder,
                                const std::vector<FileContent>& files) {
    std::vector<HostFile> hostFiles;
    for (const FileContent& file : files)
        hostFiles.push_back({ChildPath(hostFolder, file.Name), dosFolder + file.Name, file.Bytes});
    return hostFiles;
}

// A target that is there and is not a regular file (also at the end of its links, which
// the kernel follows, /proc's included): a FIFO, a device, a socket.
bool WrittenInPlace(const std::string& hostPath) {
    struct stat info {};
    return ::stat(hostPath.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

void WriteInPlace(const std::string& hostPath, const std::string& dosPath, std::span<const uint8_t> bytes,
                  const OutputContent* content = nullptr) {
    CountFileOperation(dosPath);
    // Nor a device reached through a link planted in a shared folder.
    errno = 0;
    if (FollowLinks(hostPath).empty() && errno == EACCES) FailErrno(EACCES, dosPath);
    const int descriptor = ::open(hostPath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) FailErrno(errno, dosPath);
    int error = 0;
    try {
        if (content != nullptr)
            (*content)([&](std::string_view piece) {
                if (const int e = WriteStream(descriptor, reinterpret_cast<const uint8_t*>(piece.data()), piece.size()))
                    FailErrno(e, dosPath);
            });
        else
            error = WriteStream(descriptor, bytes.data(), bytes.size());
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    if (::close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error != 0) FailErrno(error, dosPath);
}

void WriteOutputHost(const std::string& host, const std::string& dosPath, std::string_view bytes,
                     const OutputContent* content);

}  // namespace

void CommitFiles(const std::string& dosFolder, const std::vector<FileContent>& files) {
    const std::string folder = DosFolderWithSeparator(dosFolder);
    const std::string hostFolder = WithoutTrailingSlash(HostPath(folder + "."));
    std::vector<HostFile> hostFiles;
    for (const FileContent& file : files) hostFiles.push_back({HostPath(folder + file.Name), folder + file.Name, file.Bytes});
    CommitHost(hostFolder, folder, hostFiles, true);
}

void WriteOutputFile(const std::string& dosPath, std::string_view bytes) {
    WriteOutputHost(HostPath(dosPath), dosPath, bytes, nullptr);
}

void WriteOutputFile(const std::string& dosPath, const OutputContent& content) {
    WriteOutputHost(HostPath(dosPath), dosPath, {}, &content);
}

void WriteHostFile(const std::string& hostPath, std::string_view bytes) {
    WriteOutputHost(hostPath, DosPath(hostPath), bytes, nullptr);
}

namespace {

void WriteOutputHost(const std::string& host, const std::string& dosPath, std::string_view bytes,
                     const OutputContent* content) {
    const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (WrittenInPlace(host)) return WriteInPlace(host, dosPath, view, content);
    // A link the kernel follows elsewhere than its text says (/proc's): in place as well.
    const std::string followed = FollowLinks(host);
    if (!followed.empty() && followed != host && internal::EntryExists(host) && !SameFile(host, followed) &&
        internal::IsRegularFile(host))
        return WriteInPlace(host, dosPath, view, content);
    const size_t cut = dosPath.find_last_of("\\/");
    const std::string dosFolder = cut == std::string::npos ? std::string() : dosPath.substr(0, cut + 1);
    CommitHost(ParentFolder(host), dosFolder, {{host, dosPath, view, content}}, true);
}

}  // namespace

void WriteOutputFiles(const std::string& dosFolder, const std::vector<FileContent>& files) {
    const std::string folder = DosFolderWithSeparator(dosFolder);
    const std::string hostFolder = WithoutTrailingSlash(HostPath(folder + "."));
    std::vector<HostFile> regular, inPlace;
    for (const FileContent& file : files) {
        HostFile host{HostPath(folder + file.Name), folder + file.Name, file.Bytes};
        (WrittenInPlace(host.Host) ? inPlace : regular).push_back(host);
    }
    if (!regular.empty()) CommitHost(hostFolder, folder, regular, true);
    for (const HostFile& file : inPlace) WriteInPlace(file.Host, file.Dos, file.Bytes);
}

Recovery RecoverFolder(const std::string& dosFolder, RecoveryProblem* problem,
                       const std::vector<std::string>& othersMayFinish) {
    try {
        return RecoverHostFolder(GameFolderHost(dosFolder), DosFolderWithSeparator(dosFolder), problem, othersMayFinish);
    } catch (const Failure&) {
        return Recovery::Nothing;  // a name that cannot be a folder holds nothing to recover
    }
}

void InjectCommitRenameFailure(int first, int count, int hostErrno) {
    Injection = RenameInjection{};
    if (first <= 0) return;
    Injection.First = first;
    Injection.Count = count;
    Injection.Error = hostErrno;
}

std::string BackUpFiles(const std::string& dosFolder, const std::vector<std::string>& names, int keepSets) {
    const std::string folder = DosFolderWithSeparator(dosFolder);
    struct Original {
        std::string Name;  // as the folder has it
        std::vector<uint8_t> Bytes;
        struct stat Info {};
    };
    std::vector<Original> files;
    for (const std::string& name : names) {
        if (!FileExists(folder + name)) continue;
        Original file;
        file.Name = BaseName(HostPath(folder + name));
        file.Bytes = ReadWholeFile(folder + name);
        if (::stat(HostPath(folder + name).c_str(), &file.Info) != 0) FailErrno(errno, folder + name);
        files.push_back(std::move(file));
    }
    if (files.empty()) return {};

    const std::string root = ChildPath(GameFolderHost(folder), BackupFolderName);
    const std::string rootDos = folder + BackupFolderName;
    if (!MakeFolders(root)) FailErrno(errno, rootDos);

    std::vector<std::pair<std::pair<std::string, int>, std::string>> sets;
    if (DIR* directory = ::opendir(root.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            if (const auto order = BackupSetOrder(name); order && internal::IsDirectory(ChildPath(root, name)))
                sets.push_back({*order, name});
        }
        ::closedir(directory);
    }
    std::sort(sets.begin(), sets.end());

    // The newest set holding exactly these files, byte for byte, is this backup already.
    if (!sets.empty()) {
        const std::string newest = ChildPath(root, sets.back().second);
        bool same = true;
        size_t entries = 0;
        if (DIR* directory = ::opendir(newest.c_str())) {
            while (const dirent* entry = ::readdir(directory))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") ++entries;
            ::closedir(directory);
        }
        same = entries == files.size();
        for (const Original& file : files) {
            std::vector<uint8_t> kept;
            if (!same || ReadHostFile(ChildPath(newest, file.Name), kept, true) != 0 || kept != file.Bytes) same = false;
        }
        if (same) return newest;
    }

    // Assembled in a hidden folder, renamed into place whole.
    std::string hidden = ChildPath(root, SetPattern);
    if (::mkdtemp(hidden.data()) == nullptr) FailErrno(errno, rootDos);
    try {
        for (const Original& file : files) {
            const std::string path = ChildPath(hidden, file.Name);
            const std::string dos = rootDos + "\\" + file.Name;
            const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (descriptor < 0) FailErrno(errno, dos);
            if (::fchown(descriptor, file.Info.st_uid, file.Info.st_gid) != 0)
                if (::fchown(descriptor, static_cast<uid_t>(-1), file.Info.st_gid) != 0) {
                    // Only root may give a file away: the copy stays the saver's.
                }
            int error = ::fchmod(descriptor, file.Info.st_mode & 07777) == 0 ? 0 : errno;
            if (error == 0) error = WriteAll(descriptor, file.Bytes.data(), file.Bytes.size());
            if (error == 0 && ::fsync(descriptor) != 0) error = errno;
            if (::close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
            if (error != 0) FailErrno(error, dos);
        }
        if (const int error = SyncFolder(hidden)) FailErrno(error, rootDos);
        // The hidden folder was made 0700; the set gets the mode of a plain folder.
        ::chmod(hidden.c_str(), 0777 & ~internal::CurrentUmask());
    } catch (...) {
        RemoveFolder(hidden);
        throw;
    }
    const std::string stamp = LocalTime("%Y-%m-%d_%H%M%S");
    // The number within the second follows the highest of that second, even one pruned
    // since: a name never goes back in time.
    int first = 1;
    for (const auto& [order, name] : sets)
        if (order.first == stamp) first = std::max(first, order.second + 1);
    std::string set;
    for (int number = first; number <= 99; ++number) {
        char suffix[8] = "";
        if (number > 1) std::snprintf(suffix, sizeof suffix, "_%02d", number);
        const std::string candidate = ChildPath(root, stamp + suffix);
        if (internal::EntryExists(candidate)) continue;
        if (::rename(hidden.c_str(), candidate.c_str()) == 0) {
            set = candidate;
            break;
        }
        if (errno != EEXIST && errno != ENOTEMPTY) {
            const int error = errno;
            RemoveFolder(hidden);
            FailErrno(error, rootDos);
        }
    }
    if (set.empty()) {
        RemoveFolder(hidden);
        Fail(PathFileAccessError, rootDos);
    }
    SyncFolder(root);

    // The newest sets stay; any other folder in there is the user's and left alone.
    sets.push_back({*BackupSetOrder(BaseName(set)), BaseName(set)});
    std::sort(sets.begin(), sets.end());
    size_t excess = sets.size() > static_cast<size_t>(std::max(keepSets, 1)) ? sets.size() - static_cast<size_t>(std::max(keepSets, 1)) : 0;
    for (size_t i = 0; i < sets.size() && excess > 0; ++i) {
        if (sets[i].second == BaseName(set)) continue;
        // Out of sight first, so that a kill while its files go leaves no half set: a
        // hidden leftover, which the next open removes.
        const std::string old = ChildPath(root, sets[i].second);
        const std::string gone = ChildPath(root, std::string(TransactionFilePrefix) + "gone-" + sets[i].second);
        RemoveFolder(::rename(old.c_str(), gone.c_str()) == 0 ? gone : old);
        --excess;
    }
    SyncFolder(root);
    return set;
}

std::string UnsavedFilesFolder(const std::string& dosFolder) {
    const std::vector<std::string> roots = StateRoots();
    if (roots.empty()) Fail(PathNotFound, "");
    return ChildPath(roots.front(), UnsavedSetName(GameFolderHost(dosFolder)));
}

std::string KeepUnsavedFiles(const std::string& dosFolder, const std::vector<FileContent>& files) {
    const std::string game = GameFolderHost(dosFolder);
    std::string index = game + "\n" + LocalTime("%d/%m/%Y %H:%M") + "\n";
    for (const FileContent& file : files) {
        const std::string_view bytes(reinterpret_cast<const char*>(file.Bytes.data()), file.Bytes.size());
        index += file.Name + "\t" + std::to_string(file.Bytes.size()) + "\t" + Hex(Fnv1a(bytes)) + "\n";
    }
    std::vector<FileContent> all = files;
    all.push_back({UnsavedIndexName, std::vector<uint8_t>(index.begin(), index.end())});
    int lastCode = PathNotFound;
    std::string lastPath;
    for (const std::string& root : StateRoots()) {
        const std::string folder = ChildPath(root, UnsavedSetName(game));
        // The fallback beside the scratch folder is shared by the host's users: ours alone.
        struct stat info {};
        if (!MakeFolders(root, 0700) || !MakeFolders(folder, 0700) || ::lstat(root.c_str(), &info) != 0 ||
            info.st_uid != ::geteuid()) {
            lastCode = FailureCodeFromErrno(errno != 0 ? errno : EACCES);
            lastPath = DosPath(folder);
            continue;
        }
        try {
            CommitHost(folder, DosPath(folder) + "\\", HostFiles(folder, DosPath(folder) + "\\", all), false);
        } catch (const Failure& failure) {
            lastCode = failure.Code;
            lastPath = failure.Path;
            continue;
        }
        // A set kept in an earlier place is older than this one.
        for (const std::string& other : StateRoots()) {
            if (other == root) break;
            const std::string stale = ChildPath(other, UnsavedSetName(game));
            if (internal::IsDirectory(stale)) RemoveFolder(stale);
        }
        return folder;
    }
    Fail(lastCode, lastPath);
}

std::optional<UnsavedFiles> FindUnsavedFiles(const std::string& dosFolder) {
    std::string game;
    try {
        game = GameFolderHost(dosFolder);
    } catch (const Failure&) {
        return std::nullopt;
    }
    for (const std::string& root : StateRoots()) {
        const std::string folder = ChildPath(root, UnsavedSetName(game));
        if (!internal::EntryExists(folder)) continue;
        UnsavedFiles found;
        found.Folder = folder;
        const auto damaged = [&](const std::string& why) {
            found.Problem = why;
            found.Files.clear();
            return found;
        };
        if (RecoverHostFolder(folder, DosPath(folder) + "\\", nullptr, {}) == Recovery::Blocked)
            return damaged("its journal cannot be read");
        std::vector<uint8_t> bytes;
        if (const int error = ReadHostFile(ChildPath(folder, UnsavedIndexName), bytes, true))
            return damaged(std::string("FOLDER: ") + std::strerror(error));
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
        if (lines.size() < 3) return damaged("FOLDER is cut short");
        if (lines[0] != game) continue;  // the key of another folder: not this one's
        found.SavedAt = lines[1];
        for (size_t i = 2; i < lines.size(); ++i) {
            const size_t tab = lines[i].find('\t');
            const std::string name = lines[i].substr(0, tab);
            if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
                return damaged("FOLDER names no file");
            FileContent file{name, {}};
            if (const int error = ReadHostFile(ChildPath(folder, name), file.Bytes, true))
                return damaged(name + ": " + std::strerror(error));
            if (tab != std::string::npos) {
                const std::string_view kept(reinterpret_cast<const char*>(file.Bytes.data()), file.Bytes.size());
                const std::string expected = lines[i].substr(tab + 1);
                if (expected != std::to_string(file.Bytes.size()) + "\t" + Hex(Fnv1a(kept)))
                    return damaged(name + " is not as it was kept");
            }
            found.Files.push_back(std::move(file));
        }
        return found;
    }
    return std::nullopt;
}

void ForgetUnsavedFiles(const std::string& dosFolder) {
    try {
        const std::string game = GameFolderHost(dosFolder);
        for (const std::string& root : StateRoots()) {
            const std::string folder = ChildPath(root, UnsavedSetName(game));
            if (!internal::IsDirectory(folder)) continue;
            RemoveFolder(folder);
            SyncFolder(root);
        }
    } catch (const Failure&) {
    }
}

}  // namespace platform
