// What a run hands back, as a value: its status, its fault or none, its
// notes, its report, the files it put in place and the command it offers
// next. The command line prints it as the run goes (Telling below, or
// graflip's console); the web page reads its fields.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "format/fault.h"
#include "io/file_set.h"

namespace graflip {

// A note on what a run did: no refusal, but worth a word ("-16 taken: the
// picture has at most 16 colours").
struct Note {
    std::string text;               // one line, without its line end
    std::optional<Subject> about;   // the thing it concerns, where it is one
};

struct RunResult {
    int status = 0;
    std::optional<Fault> fault;
    std::vector<Note> notes;
    std::string report;              // as printed, its line ends included
    std::vector<WrittenFile> files;  // written or replaced, in the order they were put in place
    // A line for each earlier copy of a file replaced that could not be
    // removed (said on standard error; the run went well all the same).
    std::vector<std::string> left_behind;
    std::string next;                // the command offered next, as a shell takes it, or empty
    // The colours of the palette file need a loader (HUEUP) to show: no
    // program the run wrote sets them itself.
    bool needs_palette_loader = false;
};

// How a run of graflip-import, graflip-preview or graflip-sprites tells
// what it does as it goes, on standard output, and keeps it in its result:
// the report is printed before the files go in place, so that nothing is
// replaced for a run whose report is lost on the way (a closed pipe).
class Telling {
public:
    Telling(std::string_view program, std::ostream& out, std::ostream& err, RunResult& result)
        : program_(program), out_(out), err_(err), result_(result)
    {
    }

    // A note on what was done: a line, printed at once (one line whatever
    // the names in it hold, console/text.h).
    void note(std::string line, std::optional<Subject> about = std::nullopt);
    // The report, as printed; next: the command it offers, or empty.
    void report(std::string text, std::string next = {});
    // Standard output written out: a fault when it could not take all
    // that was printed. Asked before the files go in place.
    void check_output() const;
    // A set of files put in place; an earlier copy left behind is said on
    // standard error.
    void wrote(const Placed& placed);
    void needs_palette_loader(bool needed) { result_.needs_palette_loader = needed; }

    RunResult& result() { return result_; }

private:
    std::string_view program_;
    std::ostream& out_;
    std::ostream& err_;
    RunResult& result_;
};

}  // namespace graflip
