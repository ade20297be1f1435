#include "import/output_name.h"

#include "format/ascii_case.h"
#include "format/fault.h"
#include "io/names.h"
#include "io/paths.h"

namespace graflip::import {

namespace {

bool is_pcx_extension(std::string_view ext)
{
    return equal_ignoring_ascii_case(ext, ".pcx");
}

// An output name refused: what is wrong with `named`, and what to give.
[[noreturn]] void refuse(const std::string& named, std::string found, std::string todo = {})
{
    fail(Subject::output_name, Kind::bad_name, named, std::move(found), std::move(todo));
}

}  // namespace

OutputName check_output_name(std::string_view output)
{
    const std::string arg(output);
    if (arg.empty()) refuse(arg, "the output name is empty", "give the picture's name, such as DRAWING.PCX");
    const size_t start = last_part_start(arg);
    const std::string_view last = std::string_view(arg).substr(start);
    if (last.empty()) refuse(arg, arg + ": a folder", "give the picture's name, such as DRAWING.PCX");

    const size_t dot = last.rfind('.');
    const std::string_view name = dot == std::string_view::npos ? last : last.substr(0, dot);
    const std::string path = dot == std::string_view::npos ? arg + ".PCX" : arg;
    // A folder in front that no output name may have is said first, so that
    // the name offered below is one this program takes.
    if (const std::string fault = output_name_fault(arg.substr(0, start) + "X"); !fault.empty())
        refuse(path, path + ": " + fault);
    // What to give instead: a name this program takes, and graflip reads.
    const std::string instead = "give a name such as " + arg.substr(0, start) + dos_name_like(name) + ".PCX";

    if (dot != std::string_view::npos && !is_pcx_extension(last.substr(dot)))
        refuse(arg, arg + ": graflip reads only .PCX pictures", instead);
    if (name.empty()) refuse(arg, arg + ": graflip needs a name before .PCX");
    if (name.find('.') != std::string_view::npos) refuse(arg, arg + ": graflip reads a name up to its first '.'", instead);
    if (name.size() > dos_name_length) refuse(arg, arg + ": graflip reads at most 8 characters", instead);

    std::string base = arg.substr(0, start) + std::string(name);
    if (const std::string fault = output_name_fault(base); !fault.empty()) refuse(path, path + ": " + fault);

    // A name that a shell would take for a comment, a home folder or an
    // option is given as ./NAME.
    if (base[0] == '#' || base[0] == '~' || base[0] == '-') base = "./" + base;
    return {path, base};
}

std::string output_in_folder(std::string_view output, std::string_view input)
{
    const std::string_view name = input.substr(last_part_start(input));
    const std::optional<std::string> in_folder = in_output_folder(output, dos_name_like(name.substr(0, name.find('.'))));
    return in_folder ? *in_folder + ".PCX" : std::string(output);
}

std::vector<OutputName> output_names(std::span<const std::string_view> inputs, std::string_view output)
{
    std::vector<OutputName> names;
    for (size_t i = 0; i < inputs.size(); ++i) {
        names.push_back(check_output_name(output_in_folder(output, inputs[i])));
        for (size_t j = 0; j < i; ++j)
            if (equal_ignoring_ascii_case(names[j].path, names[i].path))
                fail(Subject::output_name, Kind::refused, names[i].path,
                     names[i].path + ": " +
                         (inputs[j] == inputs[i] ? std::string(inputs[i]) + " is named twice"
                                                 : std::string(inputs[j]) + " and " + std::string(inputs[i]) +
                                                       " would both be written as it, a DOS name (at most 8 "
                                                       "characters, whatever their case)"),
                     "give one of them another name, or import it on its own");
    }
    return names;
}

}  // namespace graflip::import
