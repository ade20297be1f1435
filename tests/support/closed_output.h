// A standard output that takes nothing, as a pipe whose reader has gone:
// every write to it fails.
#pragma once

#include <ostream>
#include <streambuf>

namespace graflip::test {

class ClosedOutput : public std::ostream {
public:
    ClosedOutput() : std::ostream(&refusing_) {}

private:
    struct Refusing : std::streambuf {
        int_type overflow(int_type) override { return traits_type::eof(); }
    } refusing_;
};

}  // namespace graflip::test
