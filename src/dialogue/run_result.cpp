/*
 * Says each thing on a stream and keeps it in the RunResult. A run calls note and report first,
 * then check_output, and wrote only once its files are in place.
 */
#include "dialogue/run_result.h"

#include "console/text.h"
#include "io/stream_fault.h"

namespace graflip {

void Telling::note(std::string line, std::optional<Subject> about)
{
    line = one_line(line);
    // Printed before it is stored, because the next line moves the text away.
    out_ << line << '\n';
    result_.notes.push_back({std::move(line), about});
}

void Telling::report(std::string text, std::string next)
{
    out_ << text;
    // Report text adds up over several calls, while the command offered next is replaced each
    // time.
    result_.report += text;
    result_.next = std::move(next);
}

void Telling::check_output() const
{
    const std::optional<std::string> fault = flush_fault(out_);
    if (!fault) return;
    fail(Subject::standard_output, Kind::not_written, "standard output",
         "standard output: cannot write" + (fault->empty() ? std::string() : ": " + *fault), "no file was written");
}

void Telling::wrote(const Placed& placed)
{
    result_.files.insert(result_.files.end(), placed.files.begin(), placed.files.end());
    for (const std::string& line : placed.left_behind) {
        err_ << ascii_line(std::string(program_) + ": " + line);
        result_.left_behind.push_back(line);
    }
}

}  // namespace graflip
