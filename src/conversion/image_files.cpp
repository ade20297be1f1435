#include "conversion/image_files.h"

namespace graflip {

ImageFiles::ImageFiles(const std::string& output_base, const ScreenMode& mode)
{
    for (const std::string_view extension : mode.image_extensions) {
        files_.push_back(std::make_unique<OutputFile>(output_base + std::string(extension), Error::open_image));
        sinks_.push_back(files_.back().get());
    }
}

void ImageFiles::close()
{
    for (const auto& file : files_) file->close();
}

}  // namespace graflip
