// The image files of a conversion: the output base with each of the
// mode's extensions (NAME.SV1 to NAME.SV4, or NAME.BSV), created in that
// order in a set of files put in place together; the first that cannot be
// created ends the run (open_image). Where the mode's rows alternate
// between banks, the file is written through the banked memory it loads
// into (banked_memory.h).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "conversion/banked_memory.h"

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
    std::vector<std::unique_ptr<BankedMemory>> banked_;  // one for each file, where the mode has banks
    std::vector<ByteSink*> sinks_;
};

}  // namespace graflip
