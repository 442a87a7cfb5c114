/*
 * Turns pixel rows in memory into a complete PNG or JPEG file held in a std::string. Each call
 * sets up a library encoder of its own, lets it write into memory, copies the finished bytes out
 * and tears the encoder down, so nothing is shared between calls. A failure the library reports
 * comes back as an empty string.
 */
#include "platform/picture/PictureEncoder.h"

#include <spng.h>
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>

namespace ht {

std::string PictureEncoder::Png(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height, bool interlaced) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx) return {};
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = width;
    ihdr.height = height;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    ihdr.interlace_method = interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
    spng_set_ihdr(ctx, &ihdr);
    std::string out;
    // The length is multiplied as size_t, so large pictures don't wrap at 32 bits.
    // SPNG_ENCODE_FINALIZE adds the closing chunk that makes the PNG complete.
    if (spng_encode_image(ctx, rgba, std::size_t(width) * height * 4, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        std::size_t size = 0;
        int error = 0;
        void* buffer = spng_get_png_buffer(ctx, &size, &error);
        if (buffer) out.assign(static_cast<char*>(buffer), size);
        // libspng hands its buffer over to the caller, who must release it with free.
        std::free(buffer);
    }
    spng_ctx_free(ctx);
    return out;
}

namespace {

// The error manager first, so that libjpeg's pointer to it leads back here; the output lives here too, so
// that it is still known after a jump.
struct JpegFailure {
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

[[noreturn]] void JumpOut(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegFailure*>(cinfo->err)->jump, 1); }

}  // namespace

std::string PictureEncoder::Jpeg(const std::uint8_t* rgb, std::uint32_t width, std::uint32_t height, int quality,
                                 bool progressive) {
    JpegFailure failure;
    jpeg_compress_struct cinfo{};
    cinfo.err = jpeg_std_error(&failure.errors);
    // libjpeg's standard error_exit ends the process; this one returns control to the setjmp
    // below.
    failure.errors.error_exit = JumpOut;
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(failure.buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &failure.buffer, &failure.size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; quality and progression follow
    // because this call would reset them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(rgb + std::size_t(cinfo.next_scanline) * width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer's final address and size are stored only by jpeg_finish_compress.
    std::string out(reinterpret_cast<char*>(failure.buffer), failure.size);
    jpeg_destroy_compress(&cinfo);
    std::free(failure.buffer);
    return out;
}

}  // namespace ht
