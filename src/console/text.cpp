#include "console/text.h"

namespace graflip {

std::string fill(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    out.reserve(text.size() + 32);
    auto next = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == '%' && i + 1 < text.size() &&
                                 (text[i + 1] == 's' || text[i + 1] == 'u');
        if (placeholder && next != values.end()) {
            out += *next++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string decimal(uint16_t n)
{
    return std::to_string(n);
}

}  // namespace graflip
