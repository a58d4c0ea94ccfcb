// A platform file handle that is closed when the routine that opened it leaves, also
// when a failure unwinds it. The normal path calls Close, so that a failing close is
// reported like any other failure; on unwinding a second failure of the close is dropped
// (the first one is the one worth reporting).
#pragma once

#include "platform/platform.h"

class FileHandle {
public:
    explicit FileHandle(int handle) : Handle(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (Handle < 0) return;
        try {
            platform::CloseFile(Handle);
        } catch (const platform::Failure&) {
        }
    }
    int Get() const { return Handle; }
    void Close() {
        const int handle = Handle;
        Handle = -1;
        platform::CloseFile(handle);
    }

private:
    int Handle;
};
