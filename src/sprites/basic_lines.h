// How graflip-sprites' example programs write their lines: each ends in
// CR LF, and a statement with a comment has the comment from column 41.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace graflip::sprites {

inline std::string number(size_t n)
{
    return std::to_string(n);
}

inline std::string number(int n)
{
    return std::to_string(n);
}

// `text` and, from column 41 on, a comment.
inline std::string with_comment(std::string text, std::string_view comment)
{
    text.resize(std::max<size_t>(text.size() + 1, 40), ' ');
    return text + "' " + std::string(comment);
}

struct Writer {
    std::string text;
    void line(std::string_view s)
    {
        text += s;
        text += "\r\n";
    }
};

}  // namespace graflip::sprites
