// Folder listings. Finding a name the way DOS would (the one entry that differs only in
// case, or looks the same as DOS shows it) needs the folder's entries; a folder is listed
// once and its entries kept, with the hash of each name as DOS shows it, folded, and a
// table of those hashes, so that a look-up costs the same in a folder of ten entries and
// in one of ten thousand. A kept listing holds while the folder is the same folder with
// the same modification time: every entry made, renamed or removed in it (a save, an
// export, another program) changes that time, and then the folder is listed again at the
// next look-up. A listing taken while the folder's time was younger than the steps of
// the file system's clock (RacyNanoseconds) serves that one look-up only, since a change
// in the same step would leave the time as it was. ForgetFolderListings (the editor calls
// it whenever a folder is opened) drops them all.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_state.h"
#include "platform/platform.h"

namespace platform {
namespace {

// The steps of a folder's modification time, with room to spare. The local file systems
// of Linux keep nanoseconds and take them from the kernel's clock, which moves in ticks of
// at most 10 ms: a folder whose time (not a whole second, as the older ext formats and
// anything copied from one keep it) is older than a tenth of a second changed before the
// listing began, and a later change gives it another time. Anything else — FAT (2 s),
// network file systems (the server's clock), file systems not known here — gets more than
// the coarsest of those steps.
constexpr int64_t FineRacyNanoseconds = 100'000'000;
constexpr int64_t CoarseRacyNanoseconds = 2'500'000'000;

int64_t RacyNanoseconds(const std::string& folder, const struct stat& info) {
    if (info.st_mtim.tv_nsec == 0) return CoarseRacyNanoseconds;
    struct statfs system {};
    if (::statfs(folder.c_str(), &system) != 0) return CoarseRacyNanoseconds;
    switch (static_cast<unsigned long>(system.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // XFS
    case 0x9123683E:  // Btrfs
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0xF2F52010:  // F2FS
    case 0x794C7630:  // overlayfs
    case 0x2FC12FC1:  // ZFS
    case 0xCA451A4E:  // bcachefs
        return FineRacyNanoseconds;
    default:
        return CoarseRacyNanoseconds;
    }
}

// A listing costs no allocation per entry: the names lie one after the other in one
// buffer, each with the hash of its look (DosFoldedName); a look-up finds the entries of
// a hash in a table made with the listing (open addressing, at most half full) and checks
// the few names whose hash matches.
struct Listing {
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Modified{};
    std::string Names;              // each name followed by a NUL
    std::vector<uint32_t> Starts;   // where each name begins in Names
    std::vector<uint64_t> Looks;    // the hash of each name's look
    std::vector<uint32_t> Table;    // 1 + an entry's index, or 0 for a free slot
    std::string_view Name(size_t i) const {
        const size_t end = i + 1 < Starts.size() ? Starts[i + 1] - 1 : Names.size() - 1;
        return std::string_view(Names).substr(Starts[i], end - Starts[i]);
    }
};

std::unordered_map<std::string, Listing> Listings;
int ListingsTaken = 0;
std::unordered_map<std::string, int> ListingsTakenOf;  // by folder, for tests

// FNV-1a, over the folded name.
constexpr uint64_t HashStart = 14695981039346656037ull;
uint64_t HashByte(uint64_t hash, unsigned char byte) { return (hash ^ byte) * 1099511628211ull; }
uint64_t HashOf(std::string_view text) {
    uint64_t hash = HashStart;
    for (const char c : text) hash = HashByte(hash, static_cast<unsigned char>(c));
    return hash;
}

// The hash of a name's look. A printable ASCII name shows in DOS as it is, so its look is
// its letters in lower case, hashed as they are read.
uint64_t LookHash(const char* name) {
    uint64_t hash = HashStart;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c < 0x20 || *c > 0x7E) return HashOf(DosFoldedName(name));
        hash = HashByte(hash, static_cast<unsigned char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c));
    }
    return hash;
}

int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// Entries of one hash lie in the table one after the other from the slot the hash
// points at, in the order of the listing.
void MakeTable(Listing& listing) {
    size_t slots = 16;
    while (slots < 2 * listing.Looks.size()) slots *= 2;
    listing.Table.assign(slots, 0);
    const size_t mask = slots - 1;
    for (size_t i = 0; i < listing.Looks.size(); ++i) {
        size_t at = static_cast<size_t>(listing.Looks[i]) & mask;
        while (listing.Table[at] != 0) at = (at + 1) & mask;
        listing.Table[at] = static_cast<uint32_t>(i + 1);
    }
}

// The entries come in as few reads as the folder allows: one buffer of 1 MiB holds some
// 30 000 entries of ordinary names.
bool ReadListing(const std::string& folder, const struct stat& info, Listing& listing) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    ++ListingsTaken;
    ++ListingsTakenOf[folder];
    listing = Listing{};
    listing.Device = info.st_dev;
    listing.Inode = info.st_ino;
    listing.Modified = info.st_mtim;
    static std::vector<char> buffer(size_t{1} << 20);
    for (;;) {
        const long got = ::syscall(SYS_getdents64, descriptor, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // An entry takes at least 24 bytes of the buffer, its name about half of them.
        const size_t most = static_cast<size_t>(got) / 24;
        listing.Starts.reserve(listing.Starts.size() + most);
        listing.Looks.reserve(listing.Looks.size() + most);
        listing.Names.reserve(listing.Names.size() + static_cast<size_t>(got) / 2);
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            listing.Starts.push_back(static_cast<uint32_t>(listing.Names.size()));
            listing.Names.append(name);
            listing.Names.push_back('\0');
            listing.Looks.push_back(LookHash(name));
        }
    }
    ::close(descriptor);
    MakeTable(listing);
    return true;
}

// Calls take(i) for every entry i whose look has the hash.
template <typename Take>
void ForEachOfHash(const Listing& listing, uint64_t hash, Take take) {
    const size_t mask = listing.Table.size() - 1;
    for (size_t at = static_cast<size_t>(hash) & mask; listing.Table[at] != 0; at = (at + 1) & mask) {
        const size_t i = listing.Table[at] - 1;
        if (listing.Looks[i] == hash) take(i);
    }
}

bool StillTheSame(const Listing& listing, const struct stat& info) {
    return listing.Device == info.st_dev && listing.Inode == info.st_ino &&
           Nanoseconds(listing.Modified) == Nanoseconds(info.st_mtim);
}

// The folder's kept listing, taken again when the folder changed; nullptr when it cannot
// be read. A racy listing (see above) lives in spare until the next call.
Listing* ListingOf(const std::string& folder) {
    static Listing spare;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        Listings.erase(folder);
        return nullptr;
    }
    const auto kept = Listings.find(folder);
    if (kept != Listings.end() && StillTheSame(kept->second, info)) return &kept->second;
    if (kept != Listings.end()) Listings.erase(kept);
    timespec begun{};  // the listing shows the folder as it was at this time at the latest
    clock_gettime(CLOCK_REALTIME, &begun);
    Listing fresh;
    if (!ReadListing(folder, info, fresh)) return nullptr;
    if (Nanoseconds(begun) - Nanoseconds(info.st_mtim) < RacyNanoseconds(folder, info)) {
        spare = std::move(fresh);
        return &spare;
    }
    return &(Listings[folder] = std::move(fresh));
}

}  // namespace

std::string DosFoldedName(const std::string& utf8Name) { return FoldedName(Cp437ToUtf8(Utf8ToCp437(utf8Name))); }

LookAlikes FindLookAlikes(const std::string& folder, const std::string& name) {
    LookAlikes found;
    Listing* listing = ListingOf(folder);
    if (listing == nullptr) return found;
    const std::string look = DosFoldedName(name);
    const uint64_t hash = HashOf(look);
    const std::string key = FoldedName(name);
    ForEachOfHash(*listing, hash, [&](size_t i) {
        const std::string entry(listing->Name(i));
        if (DosFoldedName(entry) != look) return;  // another look of the same hash
        (FoldedName(entry) == key ? found.SameCase : found.SameLook).push_back(entry);
    });
    return found;
}

bool MaybeEntry(const std::string& folder, const std::string& name) {
    const auto kept = Listings.find(folder);
    if (kept == Listings.end()) return true;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !StillTheSame(kept->second, info)) {
        Listings.erase(kept);
        return true;
    }
    bool there = false;
    ForEachOfHash(kept->second, HashOf(DosFoldedName(name)), [&](size_t i) { there |= kept->second.Name(i) == name; });
    return there;
}

void ForEachFolderEntry(const std::string& hostFolder, const std::function<void(std::string_view)>& visit) {
    const Listing* listing = ListingOf(hostFolder);
    if (listing == nullptr) return;
    for (size_t i = 0; i < listing->Starts.size(); ++i) visit(listing->Name(i));
}

void ForgetFolderListings() { Listings.clear(); }

int FolderListingCount() { return ListingsTaken; }

int FolderListingCount(const std::string& hostFolder) {
    const auto counted = ListingsTakenOf.find(hostFolder);
    return counted == ListingsTakenOf.end() ? 0 : counted->second;
}

}  // namespace platform
