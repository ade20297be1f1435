// The image files of a conversion: the output base with each of the
// mode's extensions (NAME.SV1 to NAME.SV4, or NAME.BSV), created in that
// order; the first that cannot be created ends the run (open_image).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "format/screen_mode.h"
#include "io/output_file.h"

namespace graflip {

class ImageFiles {
public:
    ImageFiles(const std::string& output_base, const ScreenMode& mode);

    std::span<ByteSink* const> sinks() const { return sinks_; }
    // Closes them in order; write_failed at the first that fails.
    void close();

private:
    std::vector<std::unique_ptr<OutputFile>> files_;
    std::vector<ByteSink*> sinks_;
};

}  // namespace graflip
