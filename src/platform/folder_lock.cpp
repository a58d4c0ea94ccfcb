// One editor per game folder.
//
// Two editors on one folder undo each other's saves without a word. The run that opens
// a folder therefore holds an advisory lock on it: flock on a descriptor of the folder
// itself. That works on a folder the user may only read, creates nothing inside it, and
// the kernel releases it when the process ends however it ends, so a killed editor
// never leaves the folder locked. The descriptor is close-on-exec, so the user's text
// editor started for the help does not inherit the lock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace platform {

namespace {

struct HeldLock {
    int Descriptor = -1;
    dev_t Device = 0;
    ino_t Inode = 0;
};
HeldLock Held;

int OpenFolder(const std::string& dosFolder) {
    std::string host;
    try {
        host = HostPath(dosFolder);
    } catch (const Failure&) {
        return -1;
    }
    return ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool IsHeldFolder(int descriptor) {
    struct stat info {};
    return Held.Descriptor >= 0 && ::fstat(descriptor, &info) == 0 && info.st_dev == Held.Device &&
           info.st_ino == Held.Inode;
}

}  // namespace

FolderLock LockFolder(const std::string& dosFolder) {
    ReleaseFolderLock();
    const int descriptor = OpenFolder(dosFolder);
    if (descriptor < 0) return FolderLock::NoFolder;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        // A file system without locks cannot tell; the folder opens as it always did.
        return error == EWOULDBLOCK ? FolderLock::HeldByAnother : FolderLock::Held;
    }
    struct stat info {};
    ::fstat(descriptor, &info);
    Held = HeldLock{descriptor, info.st_dev, info.st_ino};
    return FolderLock::Held;
}

void ReleaseFolderLock() {
    if (Held.Descriptor >= 0) ::close(Held.Descriptor);
    Held = HeldLock{};
}

bool LockedByAnother(const std::string& dosFolder) {
    const int descriptor = OpenFolder(dosFolder);
    if (descriptor < 0) return false;
    bool locked = false;
    if (!IsHeldFolder(descriptor)) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            ::flock(descriptor, LOCK_UN);
        else
            locked = errno == EWOULDBLOCK;
    }
    ::close(descriptor);
    return locked;
}

namespace internal {

FolderLockScope::FolderLockScope(const std::string& hostFolder) {
    const int descriptor = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    if (IsHeldFolder(descriptor)) {
        ::close(descriptor);
        return;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        heldByAnother_ = errno == EWOULDBLOCK;
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

FolderLockScope::~FolderLockScope() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace internal

}  // namespace platform
