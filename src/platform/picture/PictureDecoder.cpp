/*
 * Turns the bytes of a PNG or JPEG into RGBA pixels, or a JPEG into separate luma and colour
 * planes, within the caller's limits on size, memory and time. The leading bytes pick the decoder;
 * the header's size is checked before the pixel buffer is made, and decoding then goes row by row
 * so that the deadline can stop it. The JPEG paths share RunJpeg, which leaves libjpeg by longjmp
 * on a failure, and differ in the row receiver they give it. Problems with the picture come back
 * as a result with a reason and a message.
 */
#include "platform/picture/PictureDecoder.h"

#include <spng.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <memory>

namespace ht {

namespace {

using Clock = std::chrono::steady_clock;

PictureDecodeResult Refuse(PictureProblem problem, std::string error) {
    PictureDecodeResult result;
    result.problem = problem;
    result.error = std::move(error);
    return result;
}

std::string SizeText(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The size checks shared by both formats, all in 64 bits: nothing is allocated until they pass.
PictureDecodeResult CheckSize(std::uint64_t width, std::uint64_t height, const PictureLimits& limits) {
    if (width == 0 || height == 0)
        return Refuse(PictureProblem::Damaged, "The picture declares no pixels (" + SizeText(width, height) + ").");
    const std::uint64_t pixels = width * height;  // both are below 2^32: no overflow
    // The order matters: pixels * 4 is reached only once the pixel count is within its own limit.
    // A picture of 2048 x 2048 has 4194304 pixels and needs 16777216 bytes as RGBA.
    if (width > limits.maxWidth || height > limits.maxHeight || pixels > limits.maxPixels ||
        pixels * 4 > limits.maxDecodedBytes) {
        return Refuse(PictureProblem::TooLarge, "The picture is " + SizeText(width, height) +
                                                    " pixels; the largest allowed is " +
                                                    SizeText(limits.maxWidth, limits.maxHeight) + ".");
    }
    // A result without a problem means "passed" here; it holds no picture yet.
    return {};
}

// The pixel buffer once the size is known: the caller's, or the result's own.
std::uint8_t* PixelsFor(PictureDecodeResult& result, const PictureDecoder::PixelBuffer& into) {
    DecodedPicture& p = result.picture;
    // Width and height must be set in the result before this call. The caller's function may
    // answer null, which both decoders turn into NoMemory; when it is used, the result's own rgba
    // stays empty.
    if (into) return into(p.width, p.height);
    p.rgba.resize(std::size_t(p.width) * p.height * 4);
    return p.rgba.data();
}

PictureDecodeResult NoMemory() {
    return Refuse(PictureProblem::TooLarge, "There is no memory for the picture.");
}

PictureDecodeResult TooSlow() {
    return Refuse(PictureProblem::TooSlow, "The picture takes too long to decode.");
}

// ---- PNG, through libspng ----

struct SpngFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// The limits are set before libspng sees any data, then come the header, the size checks, the
// buffer and the rows. The context is owned by a unique_ptr, so every early return frees it.
PictureDecodeResult DecodePng(std::string_view bytes, const PictureLimits& limits, Clock::time_point deadline,
                              const PictureDecoder::PixelBuffer& into) {
    std::unique_ptr<spng_ctx, SpngFree> ctx(spng_ctx_new(0));
    if (!ctx) return Refuse(PictureProblem::Damaged, "The PNG decoder could not start.");
    const auto damaged = [](int code) {
        return Refuse(PictureProblem::Damaged, std::string("The PNG picture is damaged: ") + spng_strerror(code) + ".");
    };
    // libspng refuses a larger header or chunk itself, before it allocates for it.
    spng_set_image_limits(ctx.get(), limits.maxWidth, limits.maxHeight);
    // The first limit is for a single chunk, the second for all the chunks libspng keeps in
    // memory.
    spng_set_chunk_limits(ctx.get(), limits.maxChunkBytes, limits.maxChunkBytes);
    // A wrong checksum is an error in critical and in ancillary chunks alike.
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (int code = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) return damaged(code);

    spng_ihdr ihdr{};
    if (int code = spng_get_ihdr(ctx.get(), &ihdr)) {
        if (code == SPNG_EWIDTH || code == SPNG_EHEIGHT || code == SPNG_EUSER_WIDTH || code == SPNG_EUSER_HEIGHT) {
            // The header is well formed but too large: say how large, from the bytes themselves.
            auto be32 = [&](std::size_t at) {
                const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
                return std::uint64_t(p[0]) << 24 | std::uint64_t(p[1]) << 16 | std::uint64_t(p[2]) << 8 | p[3];
            };
            // The signature takes 8 bytes and the header chunk's length and type 8 more, so the
            // width is at 16 to 19 and the height at 20 to 23; 24 bytes are needed to read both.
            // The bytes 00 00 08 00 give 2048. If our own check finds nothing wrong with the size,
            // libspng's error is reported instead.
            if (bytes.size() >= 24) {
                PictureDecodeResult sized = CheckSize(be32(16), be32(20), limits);
                if (!sized.ok()) return sized;
            }
        }
        return damaged(code);
    }
    if (PictureDecodeResult sized = CheckSize(ihdr.width, ihdr.height, limits); !sized.ok()) return sized;

    std::size_t decodedBytes = 0;
    if (int code = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &decodedBytes)) return damaged(code);
    if (decodedBytes > limits.maxDecodedBytes)
        return Refuse(PictureProblem::TooLarge, "The picture would take more than " +
                                                    std::to_string(limits.maxDecodedBytes) + " bytes once decoded.");

    PictureDecodeResult result;
    result.picture.format = PictureFormat::Png;
    result.picture.width = ihdr.width;
    result.picture.height = ihdr.height;
    std::uint8_t* pixels = PixelsFor(result, into);
    if (!pixels) return NoMemory();
    const std::size_t stride = std::size_t(ihdr.width) * 4;
    // With the progressive flag and no buffer this only prepares the decoding; the rows are
    // fetched below. SPNG_DECODE_TRNS carries the PNG's transparency chunk into the alpha bytes.
    if (int code = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
        return damaged(code);
    // Row by row, so that the clock is read between rows.
    for (;;) {
        spng_row_info row{};
        int code = spng_get_row_info(ctx.get(), &row);
        // The place comes from row_num and not from a counter, because an interlaced PNG visits
        // the same rows in several passes. For a width of 100 the stride is 400, and row 3 starts
        // at byte 1200.
        if (code == 0) code = spng_decode_row(ctx.get(), pixels + std::size_t(row.row_num) * stride, stride);
        // The normal end: libspng answers SPNG_EOI along with the last row, so it must be tested
        // before the codes that mean damage.
        if (code == SPNG_EOI) break;
        if (code) return damaged(code);
        if (Clock::now() > deadline) return TooSlow();
    }
    return result;
}

// ---- JPEG, through libjpeg-turbo ----

enum class JpegStop { None, Failed, TooManyScans, TooSlow };

// What the libjpeg callbacks need and what they leave behind. `errors` has to stay the first
// member, since GuardOf casts its address back to the guard. `jump` may be used only while RunJpeg
// is running, and `stop` tells afterwards why it was left.
struct JpegGuard {
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    JpegStop stop = JpegStop::None;
    char message[JMSG_LENGTH_MAX] = {};
    int maxScans = 0;
    Clock::time_point deadline;
};

JpegGuard& GuardOf(j_common_ptr cinfo) {
    // The error manager is the guard's first member: libjpeg hands back the pointer we gave it.
    return *reinterpret_cast<JpegGuard*>(cinfo->err);
}

// libjpeg does not expect this function to return. The message is formatted first, while cinfo
// still holds the details, and the jump then lands in RunJpeg, which frees the decoder.
[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
    JpegGuard& guard = GuardOf(cinfo);
    (*cinfo->err->format_message)(cinfo, guard.message);
    guard.stop = JpegStop::Failed;
    std::longjmp(guard.jump, 1);
}

void JpegQuiet(j_common_ptr) {}  // warnings about damaged data are not printed

// Called at every scan and every few rows: the scan count and the clock are checked here.
void JpegProgress(j_common_ptr cinfo) {
    JpegGuard& guard = GuardOf(cinfo);
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    // Scans count from 1: with a maximum of 3 the fourth one stops the decoding. A progressive
    // JPEG may hold many scans, each of them more work over the same picture, so its size alone
    // does not limit the time.
    if (decompress->input_scan_number > guard.maxScans) guard.stop = JpegStop::TooManyScans;
    else if (Clock::now() > guard.deadline) guard.stop = JpegStop::TooSlow;
    else return;
    std::longjmp(guard.jump, 1);
}

struct JpegHeader {
    std::uint32_t width = 0, height = 0;
};

// Only plain data lives in this frame, so that a longjmp out of libjpeg skips no destructor. `rows.Start` is
// given the size once the header is read and checked, and returns false to stop; then each row is decoded into
// `rows.Row(y)` in `space` (three or four bytes a pixel), and `rows.Done(y)` is told when it is.
template <typename Rows>
bool RunJpeg(std::string_view bytes, const PictureLimits& limits, JpegGuard& guard, J_COLOR_SPACE space, Rows& rows) {
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&guard.errors);
    guard.errors.error_exit = JpegErrorExit;
    guard.errors.output_message = JpegQuiet;
    // setjmp gives 0 when it is set and 1 when a callback jumps back. It comes before
    // jpeg_create_decompress because that call can fail already; cinfo starts zeroed, so
    // destroying it that early does no harm.
    if (setjmp(guard.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Without a backing store, libjpeg fails rather than pass this much for its own buffers.
    cinfo.mem->max_memory_to_use = static_cast<long>(limits.maxWorkingBytes);
    // Set only now because jpeg_create_decompress clears the structure, keeping the error manager
    // but not a progress monitor.
    guard.progress.progress_monitor = JpegProgress;
    cinfo.progress = &guard.progress;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // jpeg_read_header fills in a default output format, so ours has to be set after it and before
    // the decompression starts.
    cinfo.out_color_space = space;
    // Colour samples repeated rather than smoothed: halved again into planes, they come back as they were stored.
    if (space == JCS_YCbCr) cinfo.do_fancy_upsampling = FALSE;
    // A refusal here leaves guard.stop at None; that is how the callers know that the reason is in
    // rows.result.
    if (!rows.Start(JpegHeader{cinfo.image_width, cinfo.image_height})) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        // jpeg_read_scanlines moves output_scanline on, so the row's number is kept for Done.
        const std::size_t y = cinfo.output_scanline;
        JSAMPROW row = rows.Row(y);
        jpeg_read_scanlines(&cinfo, &row, 1);
        rows.Done(y);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// What became of a JPEG that RunJpeg did not decode to the end.
PictureDecodeResult JpegRefusal(const JpegGuard& guard, const PictureLimits& limits) {
    // The callers ask only when stop is not None. Too many scans count as TooSlow, like a missed
    // deadline.
    switch (guard.stop) {
        case JpegStop::TooManyScans:
            return Refuse(PictureProblem::TooSlow, "The JPEG picture has more than " +
                                                       std::to_string(limits.maxJpegScans) + " scans.");
        case JpegStop::TooSlow: return TooSlow();
        case JpegStop::Failed:
            return Refuse(PictureProblem::Damaged, std::string("The JPEG picture is damaged: ") + guard.message + ".");
        case JpegStop::None: break;
    }
    return {};
}

PictureDecodeResult DecodeJpeg(std::string_view bytes, const PictureLimits& limits, Clock::time_point deadline,
                               const PictureDecoder::PixelBuffer& into) {
    JpegGuard guard;
    guard.maxScans = limits.maxJpegScans;
    guard.deadline = deadline;
    // Receives rows straight in their final place, four bytes a pixel, so Done has nothing left to
    // do. `pixels` may point into result.picture.rgba, which must not be resized while rows
    // arrive.
    struct RgbaRows {
        const PictureLimits& limits;
        const PictureDecoder::PixelBuffer& into;
        PictureDecodeResult result;
        std::uint8_t* pixels = nullptr;
        std::size_t stride = 0;
        bool Start(JpegHeader header) {
            result = CheckSize(header.width, header.height, limits);
            if (!result.ok()) return false;
            result.picture.format = PictureFormat::Jpeg;
            result.picture.width = header.width;
            result.picture.height = header.height;
            pixels = PixelsFor(result, into);
            if (!pixels) result = NoMemory();
            stride = std::size_t(header.width) * 4;
            return pixels != nullptr;
        }
        unsigned char* Row(std::size_t y) { return pixels + y * stride; }
        void Done(std::size_t) {}
    } rows{limits, into, {}};
    if (RunJpeg(bytes, limits, guard, JCS_EXT_RGBA, rows)) return rows.result;
    // A stop inside libjpeg replaces the half-filled result, so no partly decoded picture is
    // handed out.
    if (guard.stop != JpegStop::None) return JpegRefusal(guard, limits);
    return rows.result;  // refused by its size
}

// Rows of YCbCr, two at a time, into the three planes: every luma sample, and the mean of each 2 x 2 block's
// colour samples.
struct PlanarRows {
    const PictureLimits& limits;
    PictureDecodeResult result;
    std::vector<std::uint8_t> pair{};  // two decoded rows of three bytes a pixel
    std::size_t w = 0, h = 0;
    bool Start(JpegHeader header) {
        result = CheckSize(header.width, header.height, limits);
        if (!result.ok()) return false;
        // Each 2 x 2 block shares one sample of each colour, so an odd side would leave pixels
        // without a whole block.
        if (header.width % 2 != 0 || header.height % 2 != 0) {
            result = Refuse(PictureProblem::FormatRefused, "The picture's sides are not even: " +
                                                               SizeText(header.width, header.height) + ".");
            return false;
        }
        w = header.width;
        h = header.height;
        result.picture.format = PictureFormat::Jpeg;
        result.picture.width = header.width;
        result.picture.height = header.height;
        // One byte of luma for each pixel and two quarter-size colour planes: 4 x 2 pixels take 8
        // + 2 + 2 = 12 bytes, which is 4 * 2 * 3 / 2.
        result.picture.planar.resize(w * h * 3 / 2);
        pair.resize(w * 3 * 2);
        return true;
    }
    // Even rows use the first half of `pair` and odd rows the second, so an odd row still finds
    // the one above it.
    unsigned char* Row(std::size_t y) { return pair.data() + (y % 2) * w * 3; }
    void Done(std::size_t y) {
        std::uint8_t* luma = result.picture.planar.data();
        const std::uint8_t* row = Row(y);
        for (std::size_t x = 0; x < w; ++x) luma[y * w + x] = row[x * 3];
        // After an even row only its luma can be stored; the colours wait for the second row of
        // the pair.
        if (y % 2 == 0) return;
        const std::uint8_t* above = Row(y - 1);
        // The U plane follows the luma and the V plane follows U. For 4 x 4 pixels, row 3 writes U
        // from 16 + 2 = 18 and V from 16 + 4 + 2 = 22, in a buffer of 24.
        std::uint8_t* u = luma + w * h + (y / 2) * (w / 2);
        std::uint8_t* v = luma + w * h + (w / 2) * (h / 2) + (y / 2) * (w / 2);
        for (std::size_t x = 0; x < w / 2; ++x) {
            // a and b are the byte offsets of two neighbouring pixels: x = 1 gives 6 and 9, pixels
            // 2 and 3. Adding 2 before dividing by 4 rounds to the nearest: 10, 10, 11 and 11 sum
            // to 42 and give 11. Four equal samples come out unchanged.
            const std::size_t a = x * 6, b = a + 3;
            u[x] = static_cast<std::uint8_t>((above[a + 1] + above[b + 1] + row[a + 1] + row[b + 1] + 2) / 4);
            v[x] = static_cast<std::uint8_t>((above[a + 2] + above[b + 2] + row[a + 2] + row[b + 2] + 2) / 4);
        }
    }
};

}  // namespace

PictureFormat PictureDecoder::FormatOf(std::string_view bytes) {
    // substr stops at the end of the data, so input that is short or empty simply does not match.
    auto starts = [&](std::string_view magic) { return bytes.substr(0, magic.size()) == magic; };
    if (starts(std::string_view("\x89PNG\r\n\x1a\n", 8))) return PictureFormat::Png;
    if (starts("\xFF\xD8\xFF")) return PictureFormat::Jpeg;
    if (starts("GIF87a") || starts("GIF89a")) return PictureFormat::Gif;
    if (starts("BM")) return PictureFormat::Bmp;
    // Other kinds of file begin with RIFF too; the four bytes at 8 decide. The length is tested
    // first because substr throws when its start lies past the end.
    if (starts("RIFF") && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP") return PictureFormat::WebP;
    return PictureFormat::Unknown;
}

const char* PictureDecoder::FormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png: return "PNG";
        case PictureFormat::Jpeg: return "JPEG";
        case PictureFormat::Gif: return "GIF";
        case PictureFormat::Bmp: return "BMP";
        case PictureFormat::WebP: return "WebP";
        case PictureFormat::Unknown: break;
    }
    return "unknown";
}

PictureDecodeResult PictureDecoder::Decode(std::string_view bytes, const PictureLimits& limits, const PixelBuffer& into) {
    if (bytes.size() > limits.maxInputBytes)
        return Refuse(PictureProblem::TooLarge, "The picture is larger than " + std::to_string(limits.maxInputBytes) +
                                                    " bytes.");
    // One deadline for the whole decoding, fixed before the header is read.
    const Clock::time_point deadline = Clock::now() + limits.maxDecodeTime;
    const PictureFormat format = FormatOf(bytes);
    switch (format) {
        case PictureFormat::Png: return DecodePng(bytes, limits, deadline, into);
        case PictureFormat::Jpeg: return DecodeJpeg(bytes, limits, deadline, into);
        // Known formats that are refused get a message with their name, unlike bytes that match no
        // format at all.
        case PictureFormat::Gif:
        case PictureFormat::Bmp:
        case PictureFormat::WebP:
            return Refuse(PictureProblem::FormatRefused, std::string(FormatName(format)) +
                                                             " pictures are not accepted: use a PNG or JPEG picture.");
        case PictureFormat::Unknown: break;
    }
    return Refuse(PictureProblem::NotAPicture, "This is not a PNG or JPEG picture.");
}

// The planes belong to the result; there is no caller's buffer here. Unlike Decode, the format is
// checked before the length, so a long file that is no JPEG is reported as NotAPicture.
PictureDecodeResult PictureDecoder::DecodeJpegPlanar(std::string_view bytes, const PictureLimits& limits) {
    if (FormatOf(bytes) != PictureFormat::Jpeg) return Refuse(PictureProblem::NotAPicture, "This is not a JPEG picture.");
    if (bytes.size() > limits.maxInputBytes)
        return Refuse(PictureProblem::TooLarge, "The picture is larger than " + std::to_string(limits.maxInputBytes) +
                                                    " bytes.");
    JpegGuard guard;
    guard.maxScans = limits.maxJpegScans;
    guard.deadline = Clock::now() + limits.maxDecodeTime;
    PlanarRows rows{limits, {}};
    if (RunJpeg(bytes, limits, guard, JCS_YCbCr, rows)) return rows.result;
    if (guard.stop != JpegStop::None) return JpegRefusal(guard, limits);
    // No stop was recorded, so PlanarRows::Start refused the picture, for its size or for an odd
    // side.
    return rows.result;
}

}  // namespace ht
