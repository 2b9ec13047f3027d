// Header readers for PNG, JPEG, GIF, BMP and WebP: the size each format states up front.
#include "engine/platform/ImageHeader.hpp"

#include <array>
#include <cstring>
#include <fstream>

namespace qm {

namespace {

using Bytes = std::array<unsigned char, 32>;

bool readInto(std::istream& in, unsigned char* to, std::size_t n) {
    in.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount()) == n;
}

std::uint32_t be16(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 8) | p[1];
}
std::uint32_t be32(const unsigned char* p) {
    return (be16(p) << 16) | be16(p + 2);
}
std::uint32_t le16(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
}
std::uint32_t le24(const unsigned char* p) {
    return le16(p) | (std::uint32_t(p[2]) << 16);
}
std::uint32_t le32(const unsigned char* p) {
    return le24(p) | (std::uint32_t(p[3]) << 24);
}

std::optional<ImageHeader::Info> sized(ImageHeader::Format format, std::uint32_t width,
                                       std::uint32_t height) {
    if (width == 0 || height == 0) return std::nullopt;
    return ImageHeader::Info{format, width, height};
}

// Signature, then the IHDR chunk with the size big-endian.
std::optional<ImageHeader::Info> png(const Bytes& h, std::size_t n) {
    if (n < 24) return std::nullopt;
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h.data(), signature, 8) != 0 || std::memcmp(h.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return sized(ImageHeader::Format::Png, be32(&h[16]), be32(&h[20]));
}

// Segments are walked (and skipped by their lengths) up to the first start-of-frame marker,
// which holds the size.
std::optional<ImageHeader::Info> jpeg(std::istream& in) {
    in.clear();
    in.seekg(2);
    unsigned char byte = 0;
    for (;;) {
        if (!readInto(in, &byte, 1) || byte != 0xFF) return std::nullopt;
        do {
            if (!readInto(in, &byte, 1)) return std::nullopt;
        } while (byte == 0xFF);  // fill bytes
        const unsigned char marker = byte;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the scan
        unsigned char length[2];
        if (!readInto(in, length, 2) || be16(length) < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            unsigned char f[5];
            if (be16(length) < 7 || !readInto(in, f, 5)) return std::nullopt;
            return sized(ImageHeader::Format::Jpeg, be16(f + 3), be16(f + 1));
        }
        in.seekg(be16(length) - 2, std::ios::cur);
        if (!in) return std::nullopt;
    }
}

// The logical screen, then blocks up to the first image descriptor: the decoder makes a
// surface of the first image's size.
std::optional<ImageHeader::Info> gif(std::istream& in, const Bytes& h, std::size_t n) {
    if (n < 13) return std::nullopt;
    if (std::memcmp(h.data(), "GIF87a", 6) != 0 && std::memcmp(h.data(), "GIF89a", 6) != 0)
        return std::nullopt;
    const std::uint32_t screenW = le16(&h[6]), screenH = le16(&h[8]);
    if (screenW == 0 || screenH == 0) return std::nullopt;
    std::streamoff at = 13;
    if (h[10] & 0x80) at += 3 * (2 << (h[10] & 7));  // the global colour table
    in.clear();
    in.seekg(at);
    unsigned char block = 0;
    for (;;) {
        if (!readInto(in, &block, 1)) return std::nullopt;
        if (block == 0x2C) {
            unsigned char d[8];
            if (!readInto(in, d, 8)) return std::nullopt;
            return sized(ImageHeader::Format::Gif, le16(d + 4), le16(d + 6));
        }
        if (block != 0x21) return std::nullopt;  // the trailer, or not a GIF after all
        unsigned char label = 0, size = 0;
        if (!readInto(in, &label, 1)) return std::nullopt;
        do {
            if (!readInto(in, &size, 1)) return std::nullopt;
            in.seekg(size, std::ios::cur);
            if (!in) return std::nullopt;
        } while (size != 0);
    }
}

// The info header's size tells the old 16-bit header from the later 32-bit ones; a negative
// height means the rows run top down.
std::optional<ImageHeader::Info> bmp(const Bytes& h, std::size_t n) {
    if (n < 26 || h[0] != 'B' || h[1] != 'M') return std::nullopt;
    const std::uint32_t info = le32(&h[14]);
    if (info == 12) return sized(ImageHeader::Format::Bmp, le16(&h[18]), le16(&h[20]));
    if (info < 16) return std::nullopt;
    const auto width = static_cast<std::int32_t>(le32(&h[18]));
    const auto height = static_cast<std::int32_t>(le32(&h[22]));
    if (width <= 0 || height == INT32_MIN) return std::nullopt;
    return sized(ImageHeader::Format::Bmp, static_cast<std::uint32_t>(width),
                 static_cast<std::uint32_t>(height < 0 ? -height : height));
}

// A RIFF file whose first chunk is a lossy, lossless or extended WebP header.
std::optional<ImageHeader::Info> webp(const Bytes& h, std::size_t n) {
    if (n < 30) return std::nullopt;
    if (std::memcmp(h.data(), "RIFF", 4) != 0 || std::memcmp(h.data() + 8, "WEBP", 4) != 0)
        return std::nullopt;
    const auto* chunk = h.data() + 12;
    if (std::memcmp(chunk, "VP8 ", 4) == 0) {
        if (h[23] != 0x9D || h[24] != 0x01 || h[25] != 0x2A) return std::nullopt;
        return sized(ImageHeader::Format::WebP, le16(&h[26]) & 0x3FFF, le16(&h[28]) & 0x3FFF);
    }
    if (std::memcmp(chunk, "VP8L", 4) == 0) {
        if (h[20] != 0x2F) return std::nullopt;
        const std::uint32_t bits = le32(&h[21]);
        return sized(ImageHeader::Format::WebP, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (std::memcmp(chunk, "VP8X", 4) == 0)
        return sized(ImageHeader::Format::WebP, le24(&h[24]) + 1, le24(&h[27]) + 1);
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader::Info> ImageHeader::read(std::istream& in) {
    Bytes h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    // A short file is read as far as it goes; each reader says how much of it it needs.
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n < 2) return std::nullopt;
    if (h[0] == 0x89) return png(h, n);
    if (h[0] == 0xFF && h[1] == 0xD8) return jpeg(in);
    if (h[0] == 'G') return gif(in, h, n);
    if (h[0] == 'B') return bmp(h, n);
    if (h[0] == 'R') return webp(h, n);
    return std::nullopt;
}

std::optional<ImageHeader::Info> ImageHeader::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return read(in);
}

const char* ImageHeader::formatName(Format format) {
    switch (format) {
        case Format::Png:
            return "PNG";
        case Format::Jpeg:
            return "JPEG";
        case Format::Gif:
            return "GIF";
        case Format::Bmp:
            return "BMP";
        case Format::WebP:
            return "WebP";
    }
    return "?";
}

}  // namespace qm
