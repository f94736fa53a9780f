#pragma once
// Pictures in memory as 8-bit RGBA rows, and their PNG form. Decoding takes bytes from outside
// (a download, a cache file): it checks the header's size against a bound before allocating,
// decodes the whole stream, and answers with the reason when anything does not read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
};

struct DecodedPicture {
    std::optional<Picture> picture;
    std::string error;  // why it did not decode; empty on success
};

// The largest side accepted when a caller names none: a 2048 x 2048 picture is 16 MB decoded.
inline constexpr int kMaxPictureSide = 2048;
// The most encoded bytes read: a picture larger than this is refused before decoding.
inline constexpr std::size_t kMaxPngBytes = std::size_t{4} << 20;

DecodedPicture DecodePng(const uint8_t* data, std::size_t size, int maxSide = kMaxPictureSide);
inline DecodedPicture DecodePng(const std::vector<uint8_t>& bytes, int maxSide = kMaxPictureSide) {
    return DecodePng(bytes.data(), bytes.size(), maxSide);
}
// The picture as a PNG stream; nullopt for a picture whose pixels do not match its size.
std::optional<std::vector<uint8_t>> EncodePng(const Picture& picture);

}  // namespace platform
