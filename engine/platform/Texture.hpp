// A decoded image, owned by the graphics backend's cache.
#pragma once

#include <string>

namespace qm {

class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    // A stand-in drawn for an image that is missing or cannot be decoded.
    bool isPlaceholder() const { return placeholder_; }
    const std::string& path() const { return path_; }

protected:
    Texture(std::string path, int width, int height, bool placeholder)
        : path_(std::move(path)), width_(width), height_(height), placeholder_(placeholder) {}

private:
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    bool placeholder_ = false;
};

}  // namespace qm
