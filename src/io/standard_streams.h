// The standard streams of a program that talks through them (graflip-import,
// graflip-preview, graflip-sprites); graflip talks through its console and
// does without them, so that it starts as quickly as it can.
#pragma once

#include <iostream>
#include <optional>
#include <string>

#include "io/stream_fault.h"
#include <span>
#include <string_view>

namespace graflip {

// For a program that talks through standard output and standard error:
// the status run answers, or, when standard output could not take it all
// (a closed pipe, a full disk) after a run that went well, 1 and a line on
// standard error that says so.
template <class Run>
int run_on_standard_streams(std::string_view program, Run run, std::span<const std::string_view> args)
{
    const int status = run(args, std::cout, std::cerr).status;
    const std::optional<std::string> fault = flush_fault(std::cout);
    // A run that failed has said why already, often this very fault.
    if (!fault || status != 0) return status;
    std::cerr << program << ": standard output: cannot write" << (fault->empty() ? "" : ": ") << *fault << '\n';
    return 1;
}

}  // namespace graflip
