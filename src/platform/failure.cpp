// Failures of platform operations and the DOS failure codes behind them.
#include <cerrno>
#include <utility>

#include "platform/file_state.h"
#include "platform/platform.h"

namespace platform {

Failure::Failure(int code, const std::string& what, std::string path)
    : std::runtime_error(what), Code(code), Path(std::move(path)) {}

// The host reports far more distinct errors than a DOS program could see. Each maps to
// the code the DOS runtime gave for the same situation:
//   missing file 53 (76 when a folder on the way is missing: the file layer decides
//   that, since errno alone cannot tell), a name part that is not a folder 76,
//   a write-protected medium 70, a file or folder that refuses access 75 (DOS said
//   "Path/File access error" for a read-only file), a folder where a file is
//   expected 75, full disk 61, hardware trouble 57, no medium 71, too many open
//   files 67, an unusable name 64, a bad handle 52.
// Anything else is reported as a device I/O error, the most general code a file
// operation could give.
int FailureCodeFromErrno(int hostErrno) {
    switch (hostErrno) {
    case ENOENT:
        return FileNotFound;
    case ENOTDIR:
    case ELOOP:
        return PathNotFound;
    case EROFS:
        return PermissionDenied;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case EEXIST:
    case ENOTEMPTY:
    case EXDEV:
        return PathFileAccessError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DiskFull;
    case EIO:
        return DeviceIOError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return DiskNotReady;
    case EMFILE:
    case ENFILE:
        return TooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return BadFileName;
    case EBADF:
        return BadFileNameOrNumber;
    case ENOMEM:
        return OutOfMemory;
    default:
        return DeviceIOError;
    }
}

std::string FailureDescription(int code) {
    switch (code) {
    case IllegalFunctionCall:
        return "Illegal function call";
    case Overflow:
        return "Overflow";
    case OutOfMemory:
        return "Out of memory";
    case SubscriptOutOfRange:
        return "Subscript out of range";
    case OutOfStringSpace:
        return "Out of string space";
    case BadFileNameOrNumber:
        return "Bad file name or number";
    case FileNotFound:
        return "File not found";
    case BadFileMode:
        return "Bad file mode";
    case FileAlreadyOpen:
        return "File already open";
    case DeviceIOError:
        return "Device I/O error";
    case DiskFull:
        return "Disk full";
    case InputPastEndOfFile:
        return "Input past end of file";
    case BadFileName:
        return "Bad file name";
    case TooManyFiles:
        return "Too many files";
    case PermissionDenied:
        return "Permission denied";
    case DiskNotReady:
        return "Disk not ready";
    case DiskMediaError:
        return "Disk-media error";
    case PathFileAccessError:
        return "Path/File access error";
    case PathNotFound:
        return "Path not found";
    default:
        return "Failure " + std::to_string(code);
    }
}

}  // namespace platform
