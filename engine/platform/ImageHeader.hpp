// A picture's format and size read from its file header, before a single pixel is decoded.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace qm {

class ImageHeader {
public:
    // The formats the game decodes; anything else is not a picture to it.
    enum class Format { Png, Jpeg, Gif, Bmp, WebP };

    struct Info {
        Format format;
        std::uint32_t width;
        std::uint32_t height;
    };

    // The largest side a picture may have. Phones cannot make a texture larger than 4096 on a
    // side, so nothing larger could be shown there anyway; it also keeps one picture's pixels
    // under 64 MiB here.
    static constexpr std::uint32_t kMaxSide = 4096;

    // What the header says; nullopt for a file of another format, a header cut short, or a
    // size of zero. Reads only the header (a JPEG's segments are skipped, not read).
    static std::optional<Info> read(std::istream& in);
    static std::optional<Info> readFile(const std::string& path);

    static bool withinBudget(const Info& info) {
        return info.width <= kMaxSide && info.height <= kMaxSide;
    }
    static const char* formatName(Format format);
};

}  // namespace qm
