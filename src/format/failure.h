// The one way graflip-preview, graflip-import and graflip-sprites fail, and
// the picture readers beneath the last two: a message for the user, thrown
// where the fault is seen and caught by the program's run function, which
// prints it after the program's name and answers the status.
#pragma once

#include <string>

namespace graflip {

struct Failure {
    std::string message;
    int status = 1;  // 1: a picture or a file; 2: the arguments
};

[[noreturn]] inline void fail(std::string message, int status = 1)
{
    throw Failure{std::move(message), status};
}

}  // namespace graflip
