// A console for tests: records what is printed (on standard output and
// standard error apart), plays back keys, and then answers end_of_input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace graflip::test {

class TestConsole final : public Console {
public:
    explicit TestConsole(std::string keys = {}) : keys_(std::move(keys)) {}

    void print(std::string_view t) override { text += t; }
    void print_error(std::string_view line) override { errors += line; }
    int read_key() override
    {
        text_at_reads.push_back(text.size());
        if (next_ < keys_.size()) return static_cast<unsigned char>(keys_[next_++]);
        return end_of_input;
    }

    std::string output_fault() override { return output_fault_; }

    size_t keys_taken() const { return next_; }
    // From now on, standard output cannot be written, for this reason.
    void close_output(std::string why) { output_fault_ = std::move(why); }

    std::string text;
    std::string errors;  // what went to standard error
    // How much text had been printed at each read_key().
    std::vector<size_t> text_at_reads;

private:
    std::string keys_;
    size_t next_ = 0;
    std::string output_fault_;
};

}  // namespace graflip::test
