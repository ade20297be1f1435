// The one way a preview fails: a message for the user, thrown where the
// fault is seen and caught by preview_run(), which prints it and answers 1.
#pragma once

#include <string>

namespace graflip::preview {

struct Failure {
    std::string message;
};

[[noreturn]] inline void fail(std::string message)
{
    throw Failure{std::move(message)};
}

}  // namespace graflip::preview
