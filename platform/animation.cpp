// The animation recorder. Each shown picture becomes colour numbers and
// their colours (an RGB screen is reduced to 256 colours first); the frame
// before it is then kept, zlib-compressed, in an anonymous temporary file,
// so a long run costs disk rather than memory. A frame equal to the one
// before is no new frame, and a frame replaced at the same moment of the
// clock was never seen. At the end the frames (at most 1,000, evenly
// chosen) are encoded by giflib into a file written under a temporary name
// and renamed into place.
#include "animation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "graphics_state.h"
#include "screen_view.h"

#if PLOTSHOW_HAVE_GIFLIB
#include <gif_lib.h>
#include <zlib.h>

#include <algorithm>
#include <unordered_map>

#include "file_replacement.h"
#endif

namespace plotshow::platform {

// Without a recorder this does nothing. The recorder reads no clock itself: it gets the session's
// time with each picture.
void animation_frame(GraphicsState& s, bool unless_blank)
{
    if (s.animation)
        s.animation->shown(s, clock_now_ms(s), unless_blank);
}

void finish_animation(GraphicsState& s)
{
    if (!s.animation)
        return;
    // The recorder leaves the state before it finishes, so a second call finds none, and it is
    // destroyed on return even when finishing throws.
    std::unique_ptr<AnimationRecorder> recorder = std::move(s.animation);
    // The session closes whatever happens to its animation.
    try {
        recorder->finish(s, clock_now_ms(s));
    } catch (const std::bad_alloc&) {
        std::fputs("graphics: no memory to write the animation; it is not written\n", stderr);
    }
}

#if PLOTSHOW_HAVE_GIFLIB

namespace {

// Median cut over the screen's colours counted at 5 bits a channel: the
// box with the widest spread of a channel is cut at the median pixel along
// it until there are 256 boxes; each box shows its pixels' mean colour.
struct ColourCell {
    // The top bit stays 0, so keys run from 0 to 32767 and can index a table directly.
    std::uint16_t key = 0; // red, green, blue in 5 bits each, red highest
    std::uint32_t count = 0;
    // Channels 0, 1 and 2 are red, green and blue, shifted down by 10, 5 and 0 bits.
    int channel(int c) const { return key >> (10 - 5 * c) & 31; }
};

void cut_median(const RgbFramebuffer& screen, AnimationRecorder::Frame& f)
{
    // Pixels have red in the low byte. For 0x00FF8040, red 0x40 gives 8, green 0x80 gives 16 and
    // blue 0xFF gives 31, so the key is 0x221F.
    auto key_of = [](std::uint32_t p) {
        return static_cast<std::uint16_t>((p & 0xF8u) << 7 | (p >> 8 & 0xF8u) << 2 | (p >> 19 & 0x1Fu));
    };
    std::vector<std::uint32_t> counts(32768, 0);
    for (const std::uint32_t p : screen.pixels)
        ++counts[key_of(p)];
    // Holds only keys that occur, so each cell has a count of at least 1. A box is a range of this
    // vector; sorting inside one box leaves the others intact.
    std::vector<ColourCell> cells;
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (counts[k] != 0)
            cells.push_back(ColourCell{static_cast<std::uint16_t>(k), counts[k]});
    struct Box {
        std::size_t begin = 0;
        std::size_t end = 0;
        int spread = 0; // of its widest channel; 0 for one cell
        int channel = 0;
    };
    // A box of one cell keeps spread 0. Two cells have different keys and so differ in some
    // channel, which gives a larger box a spread of at least 1. On equal spreads the earlier
    // channel wins.
    auto measured = [&](std::size_t begin, std::size_t end) {
        Box b{begin, end, 0, 0};
        for (int c = 0; c < 3 && end - begin > 1; ++c) {
            int low = 31;
            int high = 0;
            for (std::size_t i = begin; i < end; ++i) {
                low = std::min(low, cells[i].channel(c));
                high = std::max(high, cells[i].channel(c));
            }
            if (high - low > b.spread) {
                b.spread = high - low;
                b.channel = c;
            }
        }
        return b;
    };
    std::vector<Box> boxes{measured(0, cells.size())};
    while (boxes.size() < 256) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                             [](const Box& x, const Box& y) { return x.spread < y.spread; });
        if (widest->spread == 0)
            break; // every box holds one colour
        // A copy, because the element behind widest is overwritten with the lower part before the
        // upper part is measured.
        const Box box = *widest;
        const int channel = box.channel;
        const auto first = cells.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = cells.begin() + static_cast<std::ptrdiff_t>(box.end);
        // Equal channel values are ordered by key, so the order is complete and the same picture
        // gives the same palette each time.
        std::sort(first, last, [channel](const ColourCell& x, const ColourCell& y) {
            return x.channel(channel) != y.channel(channel) ? x.channel(channel) < y.channel(channel) : x.key < y.key;
        });
        std::uint64_t total = 0;
        for (auto i = first; i != last; ++i)
            total += i->count;
        std::uint64_t below = 0;
        std::size_t cut = box.begin;
        // Takes cells while they hold at most half of the box's pixels, and leaves at least one
        // for the upper part. With counts 5, 1, 1, 3 the total is 10: the first cell fits (5 * 2
        // <= 10), the second does not (6 * 2 > 10), so the cut falls after the first.
        while (cut + 1 < box.end && (below + cells[cut].count) * 2 <= total)
            below += cells[cut++].count;
        // When the first cell alone has more than half the pixels, as with counts 9 and 1, the
        // loop takes none; the lower part still gets that cell, so no box is empty.
        cut = std::max(cut, box.begin + 1);
        *widest = measured(box.begin, cut);
        // push_back may move the vector and make widest invalid, so it comes after the write
        // through widest.
        boxes.push_back(measured(cut, box.end));
    }
    // Maps each key to its box. There are at most 256 boxes, so the number fits in a byte.
    std::vector<std::uint8_t> index_of(32768, 0);
    f.colours.clear();
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        std::array<std::uint64_t, 3> sum{};
        std::uint64_t n = 0;
        for (std::size_t i = boxes[b].begin; i < boxes[b].end; ++i) {
            // A 5-bit value stands for eight 8-bit ones; the 4 puts it in their middle, so 0
            // counts as 4 and 31 as 252.
            for (int c = 0; c < 3; ++c)
                sum[static_cast<std::size_t>(c)] += std::uint64_t(cells[i].channel(c) << 3 | 4) * cells[i].count;
            n += cells[i].count;
            index_of[cells[i].key] = static_cast<std::uint8_t>(b);
        }
        // n is not 0, since each box holds a cell and each cell has a count.
        const auto mean = [&](int c) { return static_cast<std::uint32_t>(sum[static_cast<std::size_t>(c)] / n); };
        f.colours.push_back(mean(0) << 16 | mean(1) << 8 | mean(2));
    }
    // f.pixels already has the screen's size: reduce_rgb sets it before it calls this function.
    for (std::size_t i = 0; i < screen.pixels.size(); ++i)
        f.pixels[i] = index_of[key_of(screen.pixels[i])];
}

// The colours of an RGB screen in at most 256: the screen's own when it
// has no more, else those of a median cut.
void reduce_rgb(const RgbFramebuffer& screen, AnimationRecorder::Frame& f)
{
    const std::size_t n = screen.pixels.size();
    f.pixels.resize(n);
    f.colours.clear();
    std::unordered_map<std::uint32_t, std::uint8_t> seen;
    std::uint32_t last = 0;
    std::uint8_t last_index = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The top byte is no part of the colour, so pixels that differ only there share an entry.
        const std::uint32_t rgb = screen.pixels[i] & 0xFFFFFFu;
        // Runs of one colour skip the map lookup. The test of i is needed because last starts as
        // 0, which is also black, before black has an entry.
        if (i > 0 && rgb == last) {
            f.pixels[i] = last_index;
            continue;
        }
        // The size is read before the insertion, so the first colour gets 0 and the 256th gets
        // 255. A 257th would wrap to 0, but its number is not used: the next test gives the whole
        // screen to cut_median, which replaces the colours and the pixels gathered so far.
        auto [at, added] = seen.try_emplace(rgb, static_cast<std::uint8_t>(seen.size() & 0xFF));
        if (added && seen.size() > 256) {
            cut_median(screen, f);
            return;
        }
        if (added) // 0xNNBBGGRR to 0xRRGGBB
            f.colours.push_back((rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu));
        last = rgb;
        last_index = at->second;
        f.pixels[i] = last_index;
    }
}

void take_frame(const GraphicsState& s, AnimationRecorder::Frame& f)
{
    f.width = shown_width(s);
    f.height = shown_height(s);
    if (shows_rgb(s)) {
        reduce_rgb(shown_rgb_screen(s), f);
        return;
    }
    const Framebuffer& screen = shown_screen(s);
    // A screen with a palette needs no reduction: its numbers are copied as they are, with the
    // colours that are shown now, so a later palette change does not alter this frame.
    f.pixels.assign(screen.pixels.begin(), screen.pixels.end());
    const ShownColours colours = shown_colours(s);
    f.colours.assign(colours.entries().begin(), colours.entries().end());
}

// Blank means one colour throughout, whichever it is; a screen without pixels counts too. The RGB
// test ignores the top byte, as reduce_rgb does.
bool blank(const GraphicsState& s)
{
    if (shows_rgb(s)) {
        const auto& p = shown_rgb_screen(s).pixels;
        return p.empty() || std::all_of(p.begin(), p.end(), [&](std::uint32_t v) { return (v & 0xFFFFFFu) == (p[0] & 0xFFFFFFu); });
    }
    const auto& p = shown_screen(s).pixels;
    return p.empty() || std::all_of(p.begin(), p.end(), [&](std::uint8_t v) { return v == p[0]; });
}

// The output function for giflib, which hands back the FILE given to EGifOpen as UserData. It
// returns the number of bytes written, and giflib takes a short count as an error.
int write_to(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* out = static_cast<std::FILE*>(gif->UserData);
    return length > 0 ? static_cast<int>(std::fwrite(bytes, 1, static_cast<std::size_t>(length), out)) : 0;
}

// A colour map of a power of two entries (giflib's rule), unused ones black.
struct ColourMap {
    // giflib allocates the map, so its own function frees it.
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map{nullptr, GifFreeMapObject};
    explicit ColourMap(const std::vector<std::uint32_t>& colours)
    {
        // Doubles from 2 until the colours fit: 5 colours get a map of 8, and 200 get one of 256.
        int size = 2;
        while (size < static_cast<int>(colours.size()) && size < 256)
            size *= 2;
        std::array<GifColorType, 256> entries{};
        for (std::size_t i = 0; i < colours.size() && i < 256; ++i)
            entries[i] = GifColorType{static_cast<GifByteType>(colours[i] >> 16 & 0xFF),
                                      static_cast<GifByteType>(colours[i] >> 8 & 0xFF),
                                      static_cast<GifByteType>(colours[i] & 0xFF)};
        map.reset(GifMakeMapObject(size, entries.data()));
    }
};

// Hundredths of a second of the clock from the start to a frame.
int hundredths(std::uint64_t ms) { return static_cast<int>(std::min<std::uint64_t>((ms + 5) / 10, 1u << 30)); }

} // namespace

// The temporary file has no name to clean up and vanishes when it is closed. Opening it may fail;
// store reports that when the first frame is to be kept.
AnimationRecorder::AnimationRecorder(std::string path) : path_(std::move(path)), store_(std::tmpfile(), std::fclose) {}

AnimationRecorder::~AnimationRecorder() = default;

// The newest picture waits in pending_ and goes to the file only when a different one comes at a
// later time, because until then it may still be replaced.
void AnimationRecorder::shown(const GraphicsState& s, std::uint64_t now_ms, bool unless_blank)
{
    if (failed_ || (unless_blank && blank(s)))
        return;
    take_frame(s, scratch_);
    // pending_time_ms_ stays at the first showing, so the whole time the picture stands counts for
    // one frame.
    if (has_pending_ && scratch_ == pending_)
        return; // the same picture goes on
    // With A and B both shown at 100 ms and C at 130 ms, B replaces A without storing it, and C
    // then stores B with the time 100.
    if (has_pending_ && now_ms > pending_time_ms_)
        store(pending_, pending_time_ms_);
    // The time only moves forward, so the stored times rise from frame to frame and the delays
    // computed from them are not negative.
    if (!has_pending_ || now_ms > pending_time_ms_)
        pending_time_ms_ = now_ms;
    // A swap copies no pixels; the old picture's buffers become the scratch space that the next
    // take_frame overwrites.
    std::swap(pending_, scratch_);
    has_pending_ = true;
}

void AnimationRecorder::store(const Frame& f, std::uint64_t time_ms)
{
    if (!store_) {
        failed_ = true;
        std::fprintf(stderr, "graphics: GRAPHICS_ANIMATION %s: no temporary file for the frames (%s)\n", path_.c_str(),
                     std::strerror(errno));
        return;
    }
    // Three bytes for each colour, then one for each pixel: 16 colours at 640 by 480 make 48 +
    // 307200 = 307248 bytes. The sizes are not in the file but in the Stored entry, and read_back
    // relies on this same layout.
    std::vector<unsigned char> raw(f.colours.size() * 3 + f.pixels.size());
    for (std::size_t i = 0; i < f.colours.size(); ++i) {
        raw[3 * i] = static_cast<unsigned char>(f.colours[i] >> 16 & 0xFF);
        raw[3 * i + 1] = static_cast<unsigned char>(f.colours[i] >> 8 & 0xFF);
        raw[3 * i + 2] = static_cast<unsigned char>(f.colours[i] & 0xFF);
    }
    std::memcpy(raw.data() + f.colours.size() * 3, f.pixels.data(), f.pixels.size());
    // Goes into compress2 as the room available and comes back as the length used.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(size);
    // The offset is taken before the write moves the file position. Frames are appended, since
    // reading starts only in finish, after the last store.
    Stored st{std::ftell(store_.get()), 0, time_ms, f.width, f.height, f.colours.size()};
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK ||
        std::fwrite(packed.data(), 1, size, store_.get()) != size) {
        // From here on shown ignores pictures and finish writes no animation.
        failed_ = true;
        std::fprintf(stderr, "graphics: GRAPHICS_ANIMATION %s: cannot keep the frames (%s)\n", path_.c_str(),
                     std::strerror(errno));
        return;
    }
    st.size = size;
    // Entered only after the whole frame is written, so stored_ lists no partial ones.
    stored_.push_back(st);
}

bool AnimationRecorder::read_back(const Stored& st, Frame& f)
{
    std::vector<unsigned char> packed(st.size);
    const std::size_t pixels = static_cast<std::size_t>(st.width) * static_cast<std::size_t>(st.height);
    std::vector<unsigned char> raw(st.colours * 3 + pixels);
    uLongf size = static_cast<uLongf>(raw.size());
    // The seek also makes the change from writing to reading, which C requires on a stream used
    // for both. A length other than the expected one counts as a failure, so the copying below
    // stays inside raw.
    if (std::fseek(store_.get(), st.offset, SEEK_SET) != 0 ||
        std::fread(packed.data(), 1, st.size, store_.get()) != st.size ||
        uncompress(raw.data(), &size, packed.data(), static_cast<uLong>(st.size)) != Z_OK || size != raw.size())
        return false;
    f.width = st.width;
    f.height = st.height;
    f.colours.resize(st.colours);
    for (std::size_t i = 0; i < st.colours; ++i)
        f.colours[i] = std::uint32_t{raw[3 * i]} << 16 | std::uint32_t{raw[3 * i + 1]} << 8 | raw[3 * i + 2];
    f.pixels.assign(raw.begin() + static_cast<std::ptrdiff_t>(st.colours * 3), raw.end());
    return true;
}

void AnimationRecorder::finish(const GraphicsState& s, std::uint64_t now_ms)
{
    // Takes the screen once more, so a change since the last shown picture gets into the
    // animation.
    shown(s, now_ms);
    if (failed_ || !has_pending_)
        return;
    // No later picture will push the waiting one out, so it is stored here.
    store(pending_, pending_time_ms_);
    has_pending_ = false;
    if (failed_ || stored_.empty())
        return;
    const std::size_t total = stored_.size();
    const std::size_t kept = std::min(total, animation_frame_limit);
    if (kept < total)
        std::fprintf(stderr, "graphics: GRAPHICS_ANIMATION %s: %zu frames thinned evenly to %zu\n", path_.c_str(), total,
                     kept);
    // Spreads kept choices over all the frames. With 2500 stored and 1000 kept, j = 0, 1, 2, 3
    // give 0, 2, 5, 7, and the last j, 999, gives 2497. kept is at least 1 and at most total, so
    // no frame is chosen twice.
    auto chosen = [&](std::size_t j) { return j * total / kept; };
    // The last frame has no successor to end it; it stays until the session's end, but at least
    // animation_last_frame_ms.
    const std::uint64_t end_ms = std::max(now_ms, stored_[chosen(kept - 1)].time_ms + animation_last_frame_ms);
    const int width = stored_[0].width;
    const int height = stored_[0].height;

    std::string why;
    const bool written = replace_file(
        path_,
        [&](std::FILE* out, std::string& reason) {
            int error = 0;
            GifFileType* gif = EGifOpen(out, write_to, &error);
            if (gif == nullptr) {
                reason = GifErrorString(error);
                return false;
            }
            bool ok = true;
            Frame frame;
            // Read here for the global colour map and the screen description; the loop reads this
            // frame again as its first.
            ok = read_back(stored_[0], frame);
            const ColourMap global(frame.colours);
            // Has to come before the screen description, which writes the version; the loop and
            // delay extensions belong to GIF89a.
            EGifSetGifVersion(gif, true);
            // After the first failure the ok tests skip all further writing, yet control still
            // reaches the closing of gif.
            ok = ok && EGifPutScreenDesc(gif, width, height, 8, 0, global.map.get()) == GIF_OK;
            // Played over and over, as viewers of animations expect.
            static const unsigned char netscape[] = "NETSCAPE2.0";
            // The number of the sub-block, then the repeat count in two bytes, low byte first; 0
            // means without end.
            static const unsigned char loop_forever[] = {1, 0, 0};
            ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
                 EGifPutExtensionBlock(gif, 11, netscape) == GIF_OK &&
                 EGifPutExtensionBlock(gif, 3, loop_forever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
            for (std::size_t j = 0; ok && j < kept; ++j) {
                const Stored& st = stored_[chosen(j)];
                ok = read_back(st, frame);
                // A frame lasts until the next chosen one, so the time of frames left out goes to
                // the kept one before them and the animation's length does not shrink.
                const std::uint64_t next_ms = j + 1 < kept ? stored_[chosen(j + 1)].time_ms : end_ms;
                // The delay is a difference of rounded times, so rounding errors do not add up.
                // Frames at 0, 14 and 28 ms round to 0, 1 and 3 hundredths, which gives delays of
                // 1 and 2; rounding each 14 ms by itself would give 1 and 1.
                GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false,
                                             hundredths(next_ms) - hundredths(st.time_ms), NO_TRANSPARENT_COLOR};
                GifByteType extension[4];
                const std::size_t length = EGifGCBToExtension(&control, extension);
                ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
                // Each frame on the first one's screen, with the colours
                // it was shown in.
                const int w = std::min(width, frame.width);
                // A frame larger than the first one loses its right and bottom parts.
                const int h = std::min(height, frame.height);
                const ColourMap local(frame.colours);
                ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, local.map.get()) == GIF_OK;
                // Lines are found by the frame's own width, not by w, which may be smaller.
                for (int y = 0; ok && y < h; ++y)
                    ok = EGifPutLine(gif, frame.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width),
                                     w) == GIF_OK;
            }
            if (!ok)
                reason = GifErrorString(gif->Error);
            // Closing writes the end of the GIF, so it can fail after all the frames went well.
            // Its error comes back through a separate variable because gif is gone by then, and an
            // earlier reason is kept.
            if (EGifCloseFile(gif, &error) != GIF_OK && ok) {
                reason = GifErrorString(error);
                ok = false;
            }
            return ok;
        },
        why);
    if (!written)
        std::fprintf(stderr, "graphics: GRAPHICS_ANIMATION %s: cannot write the animation: %s\n", path_.c_str(),
                     why.c_str());
}

// An unset or empty variable means no recording, and the null result stands for that.
std::unique_ptr<AnimationRecorder> animation_from_environment()
{
    const char* path = std::getenv("GRAPHICS_ANIMATION");
    if (path == nullptr || *path == '\0')
        return nullptr;
    return std::make_unique<AnimationRecorder>(path);
}

#else

// Without giflib the class keeps the same members with empty bodies, so its callers need no
// condition of their own.
AnimationRecorder::AnimationRecorder(std::string path) : path_(std::move(path)), store_(nullptr, std::fclose) {}
AnimationRecorder::~AnimationRecorder() = default;
void AnimationRecorder::shown(const GraphicsState&, std::uint64_t, bool) {}
void AnimationRecorder::finish(const GraphicsState&, std::uint64_t) {}

std::unique_ptr<AnimationRecorder> animation_from_environment()
{
    const char* path = std::getenv("GRAPHICS_ANIMATION");
    // Only a user who asked for an animation sees the message; the program then runs on without a
    // recorder.
    if (path != nullptr && *path != '\0')
        std::fprintf(stderr, "graphics: GRAPHICS_ANIMATION %s: this build has no GIF support (giflib); no animation is written\n",
                     path);
    return nullptr;
}

#endif

} // namespace plotshow::platform
