// A compiled gettext catalogue (.mo) of any size and content.
//
// Properties: reading never reads outside the bytes; it either refuses them or gives
// messages whose translations are non-empty and start with a form, each of which has a
// code page 437 form for the screen; reading the same bytes twice gives the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "i18n/translate.h"
#include "platform/platform.h"

namespace {

void Word(fuzz::Bytes& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A little-endian catalogue of the pairs, laid out as msgfmt lays it out.
fuzz::Bytes Catalogue(const std::vector<std::pair<std::string, std::string>>& messages) {
    fuzz::Bytes bytes;
    const auto count = static_cast<uint32_t>(messages.size());
    Word(bytes, 0x950412de);
    Word(bytes, 0);
    Word(bytes, count);
    Word(bytes, 28);
    Word(bytes, 28 + 8 * count);
    Word(bytes, 0);
    Word(bytes, 0);
    std::string pool;
    std::vector<uint32_t> entries;
    const uint32_t strings = 28 + 16 * count;
    for (const auto& message : messages) {
        entries.push_back(static_cast<uint32_t>(message.first.size()));
        entries.push_back(strings + static_cast<uint32_t>(pool.size()));
        pool += message.first + '\0';
    }
    for (const auto& message : messages) {
        entries.push_back(static_cast<uint32_t>(message.second.size()));
        entries.push_back(strings + static_cast<uint32_t>(pool.size()));
        pool += message.second + '\0';
    }
    for (const uint32_t entry : entries) Word(bytes, entry);
    bytes.insert(bytes.end(), pool.begin(), pool.end());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeeds({
        {"messages", Catalogue({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                {"Abilità extra", "Extra abilities"},
                                {"lancia-siluri\x04 banchi", std::string(" tube\0 tubes", 12)},
                                {std::string(" rampe\0 rampe", 13), std::string(" bay\0 bays", 10)}})},
        {"header only", Catalogue({{"", "Language: en\n"}})},
        {"empty", {}},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<i18n::Catalogue> catalogue = i18n::ReadCatalogue(bytes);
    FUZZ_CHECK(catalogue == i18n::ReadCatalogue(bytes));
    if (!catalogue) return 0;
    for (const auto& [id, text] : *catalogue) {
        FUZZ_CHECK(!id.empty());
        FUZZ_CHECK(!text.empty() && text.front() != '\0');
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find('\0', start), text.size());
            (void)platform::Utf8ToCp437(std::string_view(text).substr(start, end - start));
            start = end + 1;
        }
    }
    return 0;
}
