// make_help: turns the help text's source into the file that the program shows.
//
//   make_help SOURCE OUTPUT
//
// The source is UTF-8 with LF line ends, so that it reads and diffs well; the program's
// KYREL98.TXT is code page 437 with CR LF, as a DOS text editor expects it. Every
// character must have a code page 437 form, no line may be wider than 78 columns (an
// 80-column text screen with the editor's frame), and tabs are refused (editors expand
// them differently). Any of these stops the build with the line that broke the rule.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/platform.h"

namespace {

constexpr size_t MaxColumns = 78;

int Fail(const std::string& source, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), line, message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_help SOURCE OUTPUT\n");
        return 2;
    }
    const std::string source = argv[1];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_help: cannot read %s\n", source.c_str());
        return 1;
    }
    std::string out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\t') != std::string::npos) return Fail(source, number, "a tab; use blanks");
        const std::string cp437 = platform::Utf8ToCp437(line);
        if (platform::Cp437ToUtf8(cp437) != line) return Fail(source, number, "a character without a code page 437 form");
        if (cp437.size() > MaxColumns)
            return Fail(source, number, std::to_string(cp437.size()) + " columns, more than " + std::to_string(MaxColumns));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += platform::Utf8ToCp437(line);
        out += "\r\n";
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    file.close();
    if (!file) {
        std::fprintf(stderr, "make_help: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
