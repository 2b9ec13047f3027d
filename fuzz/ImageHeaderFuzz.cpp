// Feeds arbitrary bytes to the picture header reader: it must never crash or read past the
// input, and any size it reports is one a decoder could be asked for (never zero).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/platform/ImageHeader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const auto header = qm::ImageHeader::read(in);
    if (header && (header->width == 0 || header->height == 0)) std::abort();
    return 0;
}
