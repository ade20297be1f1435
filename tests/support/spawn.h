// Runs a program as a user would: in a folder, with bytes as its standard
// input (a file), its standard output captured.
#pragma once

#include <string>
#include <vector>

namespace graflip::test {

struct Spawned {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
};

Spawned spawn(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
              const std::string& input = "", const std::vector<std::string>& env = {"LC_ALL=C"});

}  // namespace graflip::test
