/*
 * Decodes JPEG bytes into RGBA pixels with libjpeg, with its fatal errors turned into a longjmp
 * back to Decode, so a bad file yields none instead of ending the process. DecodeJpeg owns the
 * decompress struct, the error record, the image and the row buffer, and destroys the struct after
 * Decode returns, whether decoding succeeded or not.
 */
#include "cli/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace kvalitor::cli {

namespace {

struct ErrorJump {
    // Must stay the first member: info->err points at it, and OnError and Decode cast that pointer
    // back to the whole ErrorJump.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's default handler ends the process; this one returns to the decoder.
void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Drops libjpeg's warnings and trace messages instead of printing them.
void OnMessage(j_common_ptr) {}

// Everything that needs cleaning up after a jump lives outside the function that jumps.
bool Decode(jpeg_decompress_struct& info, std::string_view bytes, DecodedImage& image,
            std::vector<std::uint8_t>& row) {
    ErrorJump& error = *reinterpret_cast<ErrorJump*>(info.err);
    // setjmp returns nonzero when OnError jumps back, and everything touched after that lives in
    // the caller, so nothing here needs cleaning up.
    if (setjmp(error.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    // Requests three samples per pixel, which the copy loop below expects.
    info.out_color_space = JCS_RGB;
    // The pixel limit is checked before anything is allocated and is computed in 64 bits: 70000 ×
    // 70000 is 4.9 billion, more than 32 bits can hold.
    if (info.image_width == 0 || info.image_height == 0 ||
        std::uint64_t{info.image_width} * info.image_height > MaxDecodedPixels)
        return false;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgba.resize(std::size_t{4} * info.output_width * info.output_height);
    row.resize(std::size_t{3} * info.output_width);
    while (info.output_scanline < info.output_height) {
        const std::size_t y = info.output_scanline;
        JSAMPROW rows[] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            return false;
        // y is taken before the read advances output_scanline, and each RGBA row is 4 × width
        // bytes.
        std::uint8_t* out = image.rgba.data() + y * 4 * info.output_width;
        for (std::size_t x = 0; x < info.output_width; ++x) {
            out[4 * x] = row[3 * x];
            out[4 * x + 1] = row[3 * x + 1];
            out[4 * x + 2] = row[3 * x + 2];
            // JPEG has no alpha, so every pixel is made fully opaque.
            out[4 * x + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::optional<DecodedImage> DecodeJpeg(std::string_view bytes) {
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnError;
    error.manager.output_message = OnMessage;
    DecodedImage image;
    std::vector<std::uint8_t> row;
    const bool ok = Decode(info, bytes, image, row);
    // Runs on both paths, so a failed decode still releases libjpeg's memory.
    jpeg_destroy_decompress(&info);
    if (!ok)
        return std::nullopt;
    return image;
}

} // namespace kvalitor::cli
