/*
 * Creates one file for each extension of the mode and offers a sink for it: the file itself, or
 * banked memory in front of it.
 */
#include "conversion/image_files.h"

namespace graflip {

ImageFiles::ImageFiles(FileSet& set, const std::string& output_base, const ScreenMode& mode)
{
    for (const std::string_view extension : mode.image_extensions) {
        files_.push_back(&set.create(output_base + std::string(extension), FileRole::image));
        if (mode.banks > 1) {
            banked_.push_back(std::make_unique<BankedMemory>(*files_.back(), mode));
            // The object stays at one address while banked_ grows, so this pointer stays valid.
            sinks_.push_back(banked_.back().get());
        } else {
            sinks_.push_back(files_.back());
        }
    }
}

void ImageFiles::finish()
{
    for (const auto& memory : banked_) memory->finish();
    for (StagedFile* file : files_) file->finish();
}

}  // namespace graflip
