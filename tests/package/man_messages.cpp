// Reads graflip's manual page, rendered as plain text, on standard input
// and checks that it gives every fatal message of the program beside its
// exit status: "N message" once runs of blanks and line ends are squeezed
// to one space. Prints each one that is missing; answers 1 if any is.
#include <cctype>
#include <iostream>
#include <iterator>
#include <string>

#include "format/errors.h"

namespace {

std::string squeezed(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace

int main()
{
    const std::string page =
        ' ' + squeezed(std::string(std::istreambuf_iterator<char>(std::cin), {})) + ' ';
    int checked = 0;
    int missing = 0;
    // The codes run from 2 up; the first without a message ends them.
    for (int code = 2;; ++code) {
        const std::string_view message = graflip::message(static_cast<graflip::Error>(code));
        if (message.empty()) break;
        const std::string entry = std::to_string(code) + ' ' + squeezed(message);
        ++checked;
        if (page.find(' ' + entry + ' ') == std::string::npos) {
            std::cout << "the page lacks: " << entry << '\n';
            ++missing;
        }
    }
    std::cout << checked - missing << " of " << checked << " messages in the page\n";
    return missing == 0 && checked > 0 ? 0 : 1;
}
