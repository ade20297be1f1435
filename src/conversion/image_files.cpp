#include "conversion/image_files.h"

namespace graflip {

ImageFiles::ImageFiles(FileSet& set, const std::string& output_base, const ScreenMode& mode)
{
    for (const std::string_view extension : mode.image_extensions) {
        files_.push_back(&set.create(output_base + std::string(extension), Error::open_image));
        sinks_.push_back(files_.back());
    }
}

void ImageFiles::finish()
{
    for (StagedFile* file : files_) file->finish();
}

}  // namespace graflip
