// GIF files, through giflib: the first frame only, read row by row with
// DGifGetLine (never DGifSlurp, which decodes every frame), laid on the
// logical screen: black where the frame does not reach and where it is
// transparent. giflib spells an LZW code out on a stack of its own of the
// longest chain's length, not by recursion, and keeps what a row did not
// take for the next one, so the chains it follows are the frame's pixels
// plus at most one. What it does not bound is the codes that give no
// pixel: clear codes, read without end, each of which costs it a reset of
// its whole table of 4096 entries (1 x 1 pixel and 16 MB of clear codes
// took it 3.8 seconds). The data it is given are bounded here instead.
#if PLOTSHOW_HAVE_IMAGE_FILES && PLOTSHOW_HAVE_GIFLIB
#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "image_decoders.h"

namespace plotshow::platform::detail {
namespace {

// Every code but a clear gives a pixel at least, and an encoder clears the
// table at most once between two such codes: a frame needs at most a clear
// a pixel, and two codes a pixel of at most 12 bits each; 4096 more codes
// leave room for the end code and an encoder's spare clears.
constexpr long long gif_spare_codes = 4096;

// The clear codes in the data given to giflib, found by following the code
// widths as the table grows; nothing is decoded.
class GifClearCount {
public:
    explicit GifClearCount(int code_size = 8) : code_size_(code_size), clear_(1 << code_size) { restart(); }
    long long clears() const { return clears_; }

    void add(std::uint8_t byte)
    {
        if (ended_)
            return;
        bits_ |= std::uint32_t{byte} << held_;
        held_ += 8;
        while (held_ >= width_) {
            const int code = static_cast<int>(bits_ & ((1u << width_) - 1));
            bits_ >>= width_;
            held_ -= width_;
            if (code == clear_) {
                ++clears_;
                restart();
            } else if (code == clear_ + 1) {
                ended_ = true;
                return;
            } else {
                // Each code but the first after a clear defines an entry.
                if (!first_ && next_ < 4096 && ++next_ == 1 << width_ && width_ < 12)
                    ++width_;
                first_ = false;
            }
        }
    }

private:
    void restart()
    {
        width_ = code_size_ + 1;
        next_ = clear_ + 2;
        first_ = true;
    }
    int code_size_, clear_;
    int width_ = 0, next_ = 0;
    bool first_ = true;
    bool ended_ = false;
    std::uint32_t bits_ = 0;
    int held_ = 0;
    long long clears_ = 0;
};

// The file's bytes as giflib asks for them. Within the frame's image data
// the reader follows its sub-blocks: once giflib has been given more codes
// or clear codes than the frame can need, the next sub-block is given as
// the empty one that ends the data. Decoding that still needs codes then
// fails; giflib's skipping of the rest of the data after the frame's last
// pixel, which decodes nothing, ends there.
struct GifInput {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    bool in_data = false;
    std::size_t next_block = 0; // where the next sub-block's size byte is
    long long code_bytes = 0;   // bytes of codes given so far
    long long code_byte_limit = 0;
    long long clear_limit = 0;
    GifClearCount clears;
    bool data_ended = false;

    void start_data(int code_size, long long pixels)
    {
        in_data = true;
        next_block = at;
        code_byte_limit = ((pixels * 2 + gif_spare_codes) * 12 + 7) / 8;
        clear_limit = pixels + gif_spare_codes;
        clears = GifClearCount(code_size);
    }
};

int gif_read(GifFileType* file, GifByteType* to, int length)
{
    auto& input = *static_cast<GifInput*>(file->UserData);
    if (length <= 0 || input.data_ended)
        return 0;
    if (input.in_data && input.at == input.next_block &&
        (input.code_bytes > input.code_byte_limit || input.clears.clears() > input.clear_limit)) {
        *to = 0;
        input.data_ended = true;
        return 1;
    }
    const std::size_t count = std::min(static_cast<std::size_t>(length), input.bytes.size() - input.at);
    std::memcpy(to, input.bytes.data() + input.at, count);
    if (input.in_data)
        for (std::size_t i = input.at; i < input.at + count; ++i) {
            if (i == input.next_block) {
                input.next_block += 1 + std::size_t{input.bytes[i]};
                continue;
            }
            ++input.code_bytes;
            input.clears.add(input.bytes[i]);
        }
    input.at += count;
    return static_cast<int>(count);
}

ImageFileError gif_failure(int code)
{
    return code == D_GIF_ERR_NOT_ENOUGH_MEM ? ImageFileError::no_memory : ImageFileError::damaged;
}

// Reads extensions up to the first frame's descriptor, and the descriptor;
// only a graphic control's transparent index matters to the frame.
ImageFileError gif_find_first_frame(GifFileType* file, int& transparent)
{
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(file, &record) == GIF_ERROR)
            return gif_failure(file->Error);
        if (record == IMAGE_DESC_RECORD_TYPE)
            break;
        if (record != EXTENSION_RECORD_TYPE)
            return ImageFileError::damaged;
        int label = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(file, &label, &block) == GIF_ERROR)
            return gif_failure(file->Error);
        GraphicsControlBlock control{};
        if (label == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4 &&
            DGifExtensionToGCB(4, block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
        while (block != nullptr)
            if (DGifGetExtensionNext(file, &block) == GIF_ERROR)
                return gif_failure(file->Error);
    }
    if (DGifGetImageDesc(file) == GIF_ERROR)
        return gif_failure(file->Error);
    return ImageFileError::none;
}

} // namespace

ImageFileError decode_gif(std::span<const std::uint8_t> bytes, long long pixel_limit, RgbImage& out)
{
    if (bytes.size() < 13 || std::memcmp(bytes.data(), "GIF8", 4) != 0 || (bytes[4] != '7' && bytes[4] != '9') ||
        bytes[5] != 'a')
        return ImageFileError::damaged;
    const long long screen_width = bytes[6] | bytes[7] << 8;
    const long long screen_height = bytes[8] | bytes[9] << 8;
    const ImageFileError admitted = admit_image_size(screen_width, screen_height, pixel_limit);
    if (admitted != ImageFileError::none)
        return admitted;
    // A file cut short is refused even where the first frame is whole:
    // every encoder ends the file with its trailer byte.
    if (bytes.back() != 0x3B)
        return ImageFileError::damaged;

    GifInput input;
    input.bytes = bytes;
    int error = 0;
    const std::unique_ptr<GifFileType, void (*)(GifFileType*)> file(DGifOpen(&input, gif_read, &error),
                                                                     [](GifFileType* f) { DGifCloseFile(f, nullptr); });
    if (!file)
        return gif_failure(error);
    int transparent = NO_TRANSPARENT_COLOR;
    const ImageFileError found = gif_find_first_frame(file.get(), transparent);
    if (found != ImageFileError::none)
        return found;
    // giflib has just read the frame's LZW code size: pixels of at most 8
    // bits, as the palettes hold (giflib would cut wider ones to 8 bits).
    const int code_size = input.bytes[input.at - 1];
    const GifImageDesc& frame = file->Image;
    const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : file->SColorMap;
    if (code_size < 2 || code_size > 8 || colours == nullptr || colours->ColorCount <= 0 || frame.Width <= 0 ||
        frame.Height <= 0 || frame.Left < 0 || frame.Top < 0 || frame.Left + frame.Width > screen_width ||
        frame.Top + frame.Height > screen_height)
        return ImageFileError::damaged;
    std::uint32_t palette[256] = {};
    const int entries = std::min(colours->ColorCount, 256);
    for (int i = 0; i < entries; ++i) {
        const GifColorType& c = colours->Colors[i];
        palette[i] = std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue;
    }

    const auto w = static_cast<std::size_t>(screen_width);
    out.pixels.assign(w * static_cast<std::size_t>(screen_height), 0);
    std::vector<GifPixelType> row(static_cast<std::size_t>(frame.Width));
    input.start_data(code_size, static_cast<long long>(frame.Width) * frame.Height);
    // Rows in turn, or the four passes of an interlaced frame: rows 0, 4, 2
    // and 1 onwards, every 8, 8, 4 and 2 rows.
    static constexpr int interlaced_starts[] = {0, 4, 2, 1};
    static constexpr int interlaced_steps[] = {8, 8, 4, 2};
    const int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int step = frame.Interlace ? interlaced_steps[pass] : 1;
        for (int y = frame.Interlace ? interlaced_starts[pass] : 0; y < frame.Height; y += step) {
            if (DGifGetLine(file.get(), row.data(), frame.Width) == GIF_ERROR)
                return gif_failure(file->Error);
            std::uint32_t* to = out.pixels.data() + static_cast<std::size_t>(frame.Top + y) * w +
                                static_cast<std::size_t>(frame.Left);
            for (std::size_t x = 0; x < row.size(); ++x) {
                const int index = row[x];
                if (index == transparent)
                    continue;
                if (index >= entries)
                    return ImageFileError::damaged;
                to[x] = palette[index];
            }
        }
    }
    out.width = static_cast<int>(screen_width);
    out.height = static_cast<int>(screen_height);
    return ImageFileError::none;
}

} // namespace plotshow::platform::detail
#endif
