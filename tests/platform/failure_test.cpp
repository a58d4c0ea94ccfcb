// Failure codes: what a DOS program would have seen for each host error.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/platform.h"

namespace {

TEST(FailureCodeFromErrno, MapsHostErrorsToDosCodes) {
    struct Case {
        int HostErrno;
        int Code;
    };
    const Case cases[] = {
        {ENOENT, platform::FileNotFound},      // the file layer turns it into 76 when a folder is missing
        {ENOTDIR, platform::PathNotFound},     // a name on the way is a file
        {EROFS, platform::PermissionDenied},   // write-protected medium
        {EACCES, platform::PathFileAccessError},
        {EPERM, platform::PathFileAccessError},
        {EISDIR, platform::PathFileAccessError},
        {ENOSPC, platform::DiskFull},
        {EDQUOT, platform::DiskFull},
        {EIO, platform::DeviceIOError},
        {ENOMEDIUM, platform::DiskNotReady},
        {EMFILE, platform::TooManyFiles},
        {ENFILE, platform::TooManyFiles},
        {ENAMETOOLONG, platform::BadFileName},
        {EINVAL, platform::BadFileName},
        {EBADF, platform::BadFileNameOrNumber},
        {ENOMEM, platform::OutOfMemory},
        {EPROTO, platform::DeviceIOError},     // anything else
    };
    for (const Case& c : cases) EXPECT_EQ(platform::FailureCodeFromErrno(c.HostErrno), c.Code) << c.HostErrno;
}

}  // namespace
