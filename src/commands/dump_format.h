// The dump: the whole ship list as text, one item a section and one field a line, so that
// a diff of two dumps shows what changed and a build of a dump gives the five files back
// byte for byte. The format is described in docs/DUMP.md.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/list_image.h"

namespace commands {

// The version a dump is written in; a reader takes every version from 1 on (version 1
// lacks the full names and adjectives of the races and the hull-function file).
constexpr int DumpFormatVersion = 2;

// The dump of a list (UTF-8, LF line ends).
std::string DumpText(const ListImage& image);
// The same text handed to write in pieces, for outputs too large to hold whole.
void WriteDumpText(const ListImage& image, const std::function<void(std::string_view)>& write);

struct DumpError {
    int Line;             // 1-based line of the dump
    std::string Message;  // UTF-8, in the interface language
};

struct DumpReading {
    ListImage Image;
    std::vector<DumpError> Errors;  // empty when the dump is right
};

// Reads a dump. Every error is reported with its line; the image is only meaningful when
// there are none. Never fails otherwise, whatever the bytes.
DumpReading ReadDump(std::string_view text);

// The errors as lines "FILE:LINE: message", joined by LF (no final line end).
std::string DumpErrorText(const std::string& fileName, const std::vector<DumpError>& errors);

// A name field's bytes (code page 437, trailing spaces removed) as the dump quotes it:
// UTF-8 between double quotes, with \" \\ and \x00 for the bytes that need it.
std::string QuotedName(std::string_view cp437);

}  // namespace commands
