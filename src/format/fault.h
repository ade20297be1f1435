// The one way every program fails, from whichever layer sees the fault:
// what failed, which file, what was found, what to do. It is thrown where
// the fault is seen and caught by the program's run, which ends with it:
// graflip with its numbered message (format/errors.h maps a fault to its
// code), the other programs with the fault's line after their name and
// the fault's status; the web page puts it beside the control of its
// subject.
//
//   graflip-import: photo.png: cannot read: Permission denied
//                   '-------' '-------------------------------'
//                     file      found (it names the file)
#pragma once

#include <string>
#include <utility>

namespace graflip {

// What failed: the thing a user would change.
enum class Subject {
    arguments,        // the command line: an option or its value, a name missing
    input,            // the picture read: graflip's PCX, graflip-import's picture,
                      // graflip-preview's files
    sheet,            // graflip-sprites' sprite sheet
    palette,          // a palette given to read (--palette=FILE)
    cell,             // the cells asked of a sheet (--cell, --gap, --count)
    key,              // the colour that is transparent (--key)
    output_name,      // the output name given
    output_file,      // a file the run writes, which cannot be made
    disk,             // a write, close or rename of an output file that failed
    standard_output,  // standard output, which cannot take what was printed
    memory,           // memory that ran out
    program,          // a fault of the program itself, none of the user's
};

// How it failed.
enum class Kind {
    missing,       // the file is not there
    unreadable,    // it cannot be opened: a folder, a FIFO, no permission
    read_failed,   // a read failed, or the file ends too soon
    not_pcx,       // its first byte is no PCX file's
    wrong_layout,  // bits and planes that the screen does not take
    too_wide,      // wider than the screen
    too_tall,      // taller than the screen
    damaged,       // a header that cannot be right
    refused,       // a content or value the program does not take
    too_costly,    // more than the program's limits
    not_created,   // an output file cannot be created or replaced
    not_written,   // a write, close or rename failed
    bad_name,      // a name that holds what it may not
    usage,         // a command line the program does not take
};

// Which of a run's files: the result lists them so, and graflip's codes
// tell them apart.
enum class FileRole {
    none,
    image,    // a BSAVE image file: NAME.SV1 .. .SV4, NAME.BSV, PUT arrays
    palette,  // the palette file, NAME.plt
    program,  // an example program: GRAFLIP.BAS, NAME.BAS
    picture,  // a picture: graflip-import's PCX, graflip-preview's PNG
};

struct Fault {
    Fault() = default;
    Fault(Subject subject_, Kind kind_, std::string file_, std::string found_, std::string todo_ = {})
        : subject(subject_), kind(kind_), file(std::move(file_)), found(std::move(found_)), todo(std::move(todo_))
    {
    }

    Subject subject = Subject::program;
    Kind kind = Kind::refused;
    std::string file;   // the file it concerns, as named to the user; empty for none
    std::string found;  // what was found, as said to the user
    std::string todo;   // what to do, or empty
    FileRole role = FileRole::none;  // for an output file, which one

    // found, then what to do after "; ".
    std::string line() const { return todo.empty() ? found : found + "; " + todo; }

    // The status graflip-import, graflip-preview and graflip-sprites end
    // with: 2 for a command line or an output name they do not take, else
    // 1. (graflip ends with its code, format/errors.h.)
    int status() const
    {
        return kind == Kind::usage || subject == Subject::arguments || subject == Subject::output_name ? 2 : 1;
    }
};

[[noreturn]] inline void fail(Fault fault)
{
    throw std::move(fault);
}

// The usual fault: `found` names the file.
[[noreturn]] inline void fail(Subject subject, Kind kind, std::string file, std::string found, std::string todo = {})
{
    fail(Fault(subject, kind, std::move(file), std::move(found), std::move(todo)));
}

// A command line the program does not take: why, for the line after its
// name.
[[noreturn]] inline void usage_fault(std::string why, Subject subject = Subject::arguments)
{
    fail(subject, Kind::usage, {}, std::move(why));
}

// An output file that cannot be made, its role told.
[[noreturn]] inline void output_fault(Subject subject, Kind kind, FileRole role, std::string file, std::string found)
{
    Fault f(subject, kind, std::move(file), std::move(found));
    f.role = role;
    fail(std::move(f));
}

}  // namespace graflip
