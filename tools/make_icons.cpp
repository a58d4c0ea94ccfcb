// make_icons: compiles the text-art icon sources into the icon file KYREL98.DLL.
//
//   make_icons OUTPUT SOURCE...
//
// Each source holds one icon. Its file name starts with the icon's number
// ("07-save-in.txt" is icon 7). Lines that start with '#' are comments, blank lines are
// skipped, every other line is a row of the picture with one character a pixel:
//
//   .  transparent     n  6 brown          b  9 blue         v 13 very dark grey
//   k  0 black         l  7 light grey     g 10 green        y 14 yellow
//                      m  8 mid grey       d 11 dark grey    w 15 near white
//                                          r 12 red
//
// Palette entries 1 to 5 have no character: they belong to the hull picture, which
// changes them with every picture it shows. A picture is 16 rows of 16 (a title-bar or
// menu icon, stored in the top-left quarter of its record) or 32 rows of 32 (a message
// box icon).
//
// The icon file is a signed 16-bit little-endian count N, then N records of 32 x 32
// signed 16-bit little-endian values stored column by column (value k is column k / 32,
// row k % 32), -1 for a transparent pixel. The numbers 1 to N must all have a source.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int RecordSide = 32;
constexpr int16_t Transparent = -1;
constexpr int MaxIcons = 999;  // items name icons with three digits

using Record = std::vector<int16_t>;  // RecordSide * RecordSide values, column by column

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int PixelValue(char c) {
    switch (c) {
    case '.': return Transparent;
    case 'k': return 0;
    case 'n': return 6;
    case 'l': return 7;
    case 'm': return 8;
    case 'b': return 9;
    case 'g': return 10;
    case 'd': return 11;
    case 'r': return 12;
    case 'v': return 13;
    case 'y': return 14;
    case 'w': return 15;
    default: return -2;
    }
}

int IconNumber(const std::filesystem::path& source) {
    const std::string name = source.filename().string();
    size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
    if (digits == 0 || digits > 3) throw SourceError(source.string() + ": the file name must start with the icon number");
    const int number = std::stoi(name.substr(0, digits));
    if (number < 1 || number > MaxIcons) throw SourceError(source.string() + ": icon number out of range");
    return number;
}

Record ReadIcon(const std::filesystem::path& source) {
    std::ifstream in(source);
    if (!in) throw SourceError(source.string() + ": cannot open");
    std::vector<std::string> rows;
    std::vector<int> lineNumbers;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        rows.push_back(line);
        lineNumbers.push_back(lineNumber);
    }
    const size_t side = rows.size();
    if (side != 16 && side != 32) {
        throw SourceError(source.string() + ": a picture has 16 or 32 rows, this one " + std::to_string(side));
    }
    Record record(RecordSide * RecordSide, Transparent);
    for (size_t r = 0; r < side; ++r) {
        const std::string where = source.string() + ":" + std::to_string(lineNumbers[r]);
        if (rows[r].size() != side) {
            throw SourceError(where + ": a row of " + std::to_string(rows[r].size()) + " pixels, expected " +
                              std::to_string(side));
        }
        for (size_t c = 0; c < side; ++c) {
            const int value = PixelValue(rows[r][c]);
            if (value < -1) {
                throw SourceError(where + ":" + std::to_string(c + 1) + ": '" + std::string(1, rows[r][c]) +
                                  "' is no pixel character");
            }
            record[c * RecordSide + r] = static_cast<int16_t>(value);
        }
    }
    return record;
}

void PutLittleEndian16(std::string& out, int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    out += static_cast<char>(bits & 0xFF);
    out += static_cast<char>(bits >> 8);
}

std::string IconFileBytes(const std::map<int, Record>& icons) {
    const int count = icons.empty() ? 0 : icons.rbegin()->first;
    for (int n = 1; n <= count; ++n) {
        if (!icons.contains(n)) throw SourceError("no source for icon " + std::to_string(n));
    }
    std::string out;
    PutLittleEndian16(out, static_cast<int16_t>(count));
    for (const auto& [number, record] : icons) {
        for (const int16_t value : record) PutLittleEndian16(out, value);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_icons OUTPUT SOURCE...\n");
        return 2;
    }
    try {
        std::map<int, Record> icons;
        for (int i = 2; i < argc; ++i) {
            const std::filesystem::path source = argv[i];
            const int number = IconNumber(source);
            if (icons.contains(number)) throw SourceError(source.string() + ": a second source for icon " + std::to_string(number));
            icons.emplace(number, ReadIcon(source));
        }
        const std::string bytes = IconFileBytes(icons);
        const std::filesystem::path output = argv[1];
        const std::filesystem::path partial = output.string() + ".part";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) throw SourceError(partial.string() + ": cannot write");
        }
        std::filesystem::rename(partial, output);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_icons: %s\n", error.what());
        return 1;
    }
    return 0;
}
