// The image files of a conversion: the output base with each of the
// mode's extensions (NAME.SV1 to NAME.SV4, or NAME.BSV), created in that
// order in a set of files put in place together; the first that cannot be
// created ends the run (open_image).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "format/screen_mode.h"
#include "io/file_set.h"

namespace graflip {

class ImageFiles {
public:
    ImageFiles(FileSet& set, const std::string& output_base, const ScreenMode& mode);

    std::span<ByteSink* const> sinks() const { return sinks_; }
    // Finishes them in order; write_failed at the first that fails.
    void finish();

private:
    std::vector<StagedFile*> files_;
    std::vector<ByteSink*> sinks_;
};

}  // namespace graflip
