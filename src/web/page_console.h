// The console of the web page: what graflip prints is kept for the page to
// show, and its question is answered by the page's checkbox, one key.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace graflip::web {

class PageConsole final : public Console {
public:
    explicit PageConsole(bool answer_yes) : answer_(answer_yes ? 'y' : 'n') {}

    void print(std::string_view t) override { text += t; }
    void print_error(std::string_view line) override { errors += line; }
    // The checkbox's answer once, then input has ended.
    int read_key() override
    {
        if (answered_) return end_of_input;
        answered_ = true;
        return answer_;
    }

    std::string text;    // standard output, as a terminal would show it
    std::string errors;  // standard error

private:
    int answer_;
    bool answered_ = false;
};

}  // namespace graflip::web
