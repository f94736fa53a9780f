/*
 * Converts between PNG bytes and RGBA pictures with libpng's simplified API. Decoding goes in two
 * stages, header first and pixels second, with the size checks between them; each failure returns
 * early with a reason and no picture. Encoding also runs twice, once to learn the size and once to
 * write.
 */
#include "platform/image/PngCodec.h"

#include <png.h>

namespace platform {

namespace {

// Frees the reader's state on every way out.
struct ImageGuard {
    png_image& image;
    ~ImageGuard() { png_image_free(&image); }
};

}  // namespace

DecodedPicture DecodePng(const uint8_t* data, std::size_t size, int maxSide) {
    DecodedPicture out;
    if (data == nullptr || size == 0) {
        out.error = "no picture bytes";
        return out;
    }
    if (size > kMaxPngBytes) {
        out.error = "the picture is larger than " + std::to_string(kMaxPngBytes) + " bytes";
        return out;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Declared after image, so it is destroyed first and frees libpng's state while image still
    // exists.
    ImageGuard guard{image};
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        out.error = std::string("not a PNG picture: ") + image.message;
        return out;
    }
    const auto bound = static_cast<png_uint_32>(maxSide < 1 ? 1 : maxSide);
    if (image.width == 0 || image.height == 0 || image.width > bound || image.height > bound) {
        out.error = "the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                    ", outside 1.." + std::to_string(bound) + " on a side";
        return out;
    }
    // Set after the header is read, because that step fills in the file's own format. libpng then
    // converts to four bytes a pixel, and PNG_IMAGE_SIZE counts with this format.
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        out.error = std::string("the picture does not decode: ") + image.message;
        return out;
    }
    out.picture = std::move(picture);
    return out;
}

std::optional<std::vector<uint8_t>> EncodePng(const Picture& picture) {
    // A 2 x 3 picture must hold 24 bytes. Widening before the multiplication keeps large sides
    // from overflowing int.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
        return std::nullopt;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng just reports the bytes needed in size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr)) return std::nullopt;
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr)) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

}  // namespace platform
