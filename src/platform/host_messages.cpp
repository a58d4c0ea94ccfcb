// Messages with values, and the notes of the host in the interface language through the
// lookup the translations give.
#include <string>

#include "platform/platform.h"

namespace platform {
namespace {

HostMessageLookup messageLookup = nullptr;

}  // namespace

void SetHostMessageLookup(HostMessageLookup lookup) { messageLookup = lookup; }

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t slot = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '1') : values.size();
        if (text[i] == '%' && slot < 9 && slot < values.size()) {
            result += values.begin()[slot];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string HostMessage(std::string_view italianUtf8, std::initializer_list<std::string_view> values) {
    return FillPlaceholders(messageLookup ? messageLookup(italianUtf8) : std::string(italianUtf8), values);
}

}  // namespace platform
