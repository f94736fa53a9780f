#pragma once
// Pictures held in memory for sharing: a render texture is an off-screen drawing of a frame as
// the engine reads it back (0xRRGGBBAA per pixel, top row first); a Texture2D is a 24-bit RGB
// picture (three bytes per pixel, top row first).
#include <cstdint>
#include <vector>

struct RenderTexture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

struct Texture2D {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // The pixel as 0xRRGGBB.
    uint32_t At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return (static_cast<uint32_t>(rgb[i]) << 16) | (static_cast<uint32_t>(rgb[i + 1]) << 8) | rgb[i + 2];
    }
};
