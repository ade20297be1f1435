// The one way an import fails: a message for the user, thrown where the
// fault is seen and caught by import_run(), which prints it after the
// program's name and answers the status.
#pragma once

#include <string>

namespace graflip::import {

struct Failure {
    std::string message;
    int status = 1;  // 1: the picture or a file; 2: the arguments
};

[[noreturn]] inline void fail(std::string message, int status = 1)
{
    throw Failure{std::move(message), status};
}

}  // namespace graflip::import
