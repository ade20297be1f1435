/*
 * Runs the program inside the test process: the arguments and keys go to run() with a TestConsole,
 * and its status and recorded text come back as a Ran. Both run_with forms meet in the vector one.
 * The convert_picture forms first write the picture into the folder and then go the same way.
 */
#include "support/run_graflip.h"

#include <string_view>
#include <vector>

#include "graflip/run.h"
#include "support/pcx_builder.h"

namespace graflip::test {

Ran run_with(std::initializer_list<std::string> args, const std::string& keys)
{
    return run_with(std::vector<std::string>(args), keys);
}

Ran run_with(const std::vector<std::string>& args, const std::string& keys)
{
    std::vector<std::string> owned = {"graflip"};
    owned.insert(owned.end(), args.begin(), args.end());
    // The views point into the strings of owned, so owned must stay unchanged until run() has
    // returned.
    const std::vector<std::string_view> views(owned.begin(), owned.end());
    TestConsole con(keys);
    const int status = run(views, con).status;
    return {status, con.text, con.errors};
}

Ran convert_picture(const TempDir& dir, const std::string& pcx_bytes, const std::string& keys)
{
    return convert_picture(0, dir, pcx_bytes, keys);
}

Ran convert_picture(int screen, const TempDir& dir, const std::string& pcx_bytes, const std::string& keys)
{
    write_file(dir / "IN.PCX", pcx_bytes);
    std::vector<std::string> args = {dir / "IN", dir / "OUT"};
    // Goes in front of the two paths: 13 gives --screen=13 DIR/IN DIR/OUT.
    if (screen != 0) args.insert(args.begin(), "--screen=" + std::to_string(screen));
    return run_with(args, keys);
}

std::string numbered_row(int i, int bytes_per_line)
{
    return literal_bytes(static_cast<size_t>(bytes_per_line), i);
}

std::string numbered_rows(int rows, int bytes_per_line)
{
    std::string s;
    for (int i = 0; i < rows; ++i) s += numbered_row(i, bytes_per_line);
    return s;
}

}  // namespace graflip::test
