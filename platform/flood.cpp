// Span flood fill. Each run of fillable pixels in a row is found once,
// marked on the screen with a value no pixel can have (or, where every
// value is a colour, in a plane of its own), and put on two
// lists: the runs taken, and a stack of runs still to look from. Each run
// taken from the stack looks for runs in the rows above and below; the
// newest first, so the fill goes on down (or up) the screen row after row,
// in the order memory lies, before it turns back. A run need not look
// back at the part of its parent's row that the parent covers, all of
// which is taken. Once the stack is empty, every taken run is painted
// with the fill style, runs of a rectangle as one block. Marking rather
// than painting as the fill goes is what makes patterned fills end: a
// pattern leaves colour 0 (perhaps the region's own colour) on its clear
// bits, and the mark, not the colour, says what is done.
//
// Runs in one row are separated by border pixels, so no more than
// height * ceil(width / 2) of them exist in the clip: both lists are
// reserved at that size before any pixel is marked and never grow, so the
// fill either has all its memory or changes nothing. A run's ends are
// found with memchr and memrchr for the border colour (wmemchr on RGB
// pixels), fillable colour numbers next to a run eight pixels at a time.
// Every pixel is looked at a few times at most, so time is linear in the
// region.
#include "flood.h"

#include <graphics.h>

#include <bit>
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>
#include <utility>
#include <vector>

#include "spans.h"

namespace plotshow::platform {
namespace {

// On screens of at most 128 colours, and on RGB screens (whose top byte
// holds at most 0x1F) until putimage stores a pixel with its top bit set,
// no pixel has its top bit set except while a flood fill runs: it marks
// the pixels taken. Other screens are searched through a plane of their
// own (see flood_fill).
template <typename Pixel>
constexpr Pixel taken_mark = static_cast<Pixel>(Pixel{1} << (8 * sizeof(Pixel) - 1));

constexpr std::uint64_t low_bits = 0x0101010101010101ull;
constexpr std::uint64_t high_bits = 0x8080808080808080ull;

// The top bit of each byte of word set where that byte equals value, and
// no other bit (no carry crosses a byte).
std::uint64_t bytes_equal(std::uint64_t word, std::uint8_t value)
{
    const std::uint64_t x = word ^ (low_bits * value);
    return ~(((x & ~high_bits) + ~high_bits) | x | ~high_bits);
}

// Offset of the first byte (in memory order) flagged in a non-zero mask
// of top bits.
int first_flagged(std::uint64_t mask)
{
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(mask) / 8;
    else
        return std::countl_zero(mask) / 8;
}

// The first column from begin up to end (exclusive) whose pixel has the
// value, or end: memchr for bytes, and for 32-bit pixels the C library's
// wide-character search, which reads as memchr does, many pixels a step.
template <typename Pixel>
int find_forward(const Pixel* row, int begin, int end, Pixel value)
{
    if (begin >= end)
        return end;
    if constexpr (sizeof(Pixel) == 1) {
        const void* found = std::memchr(row + begin, value, static_cast<std::size_t>(end - begin));
        return found != nullptr ? static_cast<int>(static_cast<const Pixel*>(found) - row) : end;
    } else if constexpr (sizeof(Pixel) == sizeof(wchar_t)) {
        const auto* wide = reinterpret_cast<const wchar_t*>(row);
        const wchar_t* found =
            std::wmemchr(wide + begin, static_cast<wchar_t>(value), static_cast<std::size_t>(end - begin));
        return found != nullptr ? static_cast<int>(found - wide) : end;
    } else {
        while (begin < end && row[begin] != value)
            ++begin;
        return begin;
    }
}

// A run of row y and the run of row y - direction it was found from (no
// parent for the seed's run: direction 0).
struct Run {
    int y;
    int first;
    int last;
    int direction;
    int parent_first;
    int parent_last;
};

// Runs taken, to be painted once the region is complete: columns first
// to last of rows top to bottom.
struct TakenRun {
    int top;
    int bottom;
    int first;
    int last;
};

// Where the fill reads its rows: the screen itself, every row ready.
struct ScreenRows {
    static constexpr bool lazy = false;
    void prepare(int) {}
};

// A plane of the border's pixels, 1 for the border colour and 0 for the
// rest, with the clip's top-left corner at (0, 0): each row is made from
// the screen the first time the fill reads it, so a small region on a
// large screen costs its own rows only.
template <typename Source>
class PlaneRows {
public:
    static constexpr bool lazy = true;
    PlaneRows(const BasicFramebuffer<Source>& screen, const ClipRect& clip, Source border, Framebuffer& plane)
        : screen_(screen), clip_(clip), border_(border), plane_(plane),
          ready_(static_cast<std::size_t>(clip.y1 - clip.y0 + 1), 0)
    {
    }
    void prepare(int y)
    {
        std::uint8_t& ready = ready_[static_cast<std::size_t>(y)];
        if (ready != 0)
            return;
        ready = 1;
        const Source* in = screen_.row(clip_.y0 + y) + clip_.x0;
        std::uint8_t* out = plane_.row(y);
        for (int x = 0; x < plane_.width; ++x)
            out[x] = in[x] == border_ ? 1 : 0;
    }

private:
    const BasicFramebuffer<Source>& screen_;
    ClipRect clip_;
    Source border_;
    Framebuffer& plane_;
    std::vector<std::uint8_t> ready_;
};

template <typename Pixel, typename Rows = ScreenRows>
class FloodFill {
public:
    // Searches clip of screen for the region, and paints it on the
    // session's screen moved by (dx, dy) and cut to paint_clip.
    FloodFill(GraphicsState& s, BasicFramebuffer<Pixel>& screen, const ClipRect& clip, int border,
              const ClipRect& paint_clip, Rows row_source = {}, int dx = 0, int dy = 0)
        : s_(s), screen_(screen), clip_(clip), border_(static_cast<Pixel>(border)), paint_clip_(paint_clip),
          dx_(dx), dy_(dy), rows_(std::move(row_source))
    {
        const auto rows = static_cast<std::size_t>(clip.y1 - clip.y0 + 1);
        const std::size_t most = rows * static_cast<std::size_t>((clip.x1 - clip.x0 + 2) / 2);
        taken_.reserve(most);
        pending_.reserve(most);
        whole_row_taken_.assign(rows, 0);
    }

    void run(int x, int y)
    {
        rows_.prepare(y);
        take_run(x, y, Run{}, 0);
        while (!pending_.empty()) {
            const Run r = pending_.back();
            pending_.pop_back();
            for (const int direction : {-1, 1}) {
                const int y_next = r.y + direction;
                if (y_next < clip_.y0 || y_next > clip_.y1)
                    continue;
                if (direction != -r.direction && r.first == clip_.x0 && r.last == clip_.x1 &&
                    take_whole_rows(y_next, direction)) {
                    continue;
                }
                if (direction == -r.direction) {
                    // Back toward the parent: only beyond its ends.
                    take_runs_along(y_next, r.first, r.parent_first - 1, r, direction);
                    take_runs_along(y_next, r.parent_last + 1, r.last, r, direction);
                } else {
                    take_runs_along(y_next, r.first, r.last, r, direction);
                }
            }
        }
        paint_taken();
    }

private:
    // Fillable: neither of the border colour nor taken.
    bool is_open(Pixel p) const { return p != border_ && (p & taken_mark<Pixel>) == 0; }

    // First fillable column from x up to limit; limit + 1 when there is
    // none. Eight pixels at a time: a byte stops the search unless it is
    // the border colour or has its top bit set.
    int first_open(const Pixel* row, int x, int limit) const
    {
        if constexpr (sizeof(Pixel) == 1)
            x = first_open_bytes(row, x, limit);
        for (; x <= limit; ++x)
            if (is_open(row[x]))
                return x;
        return limit + 1;
    }

    // The whole 8-byte words from x that hold no fillable pixel; the first
    // column not known to be closed.
    int first_open_bytes(const std::uint8_t* row, int x, int limit) const
    {
        for (; x + 7 <= limit; x += 8) {
            std::uint64_t word;
            std::memcpy(&word, row + x, 8);
            if (const std::uint64_t open = ~(bytes_equal(word, border_) | word) & high_bits)
                return x + first_flagged(open);
        }
        return x;
    }

    // The column of the border colour nearest before x in the clip, or
    // clip.x0 - 1; the nearest after x, or clip.x1 + 1.
    int wall_before(const Pixel* row, int x) const
    {
        if constexpr (sizeof(Pixel) == 1) {
            const auto* wall = static_cast<const std::uint8_t*>(
                memrchr(row + clip_.x0, border_, static_cast<std::size_t>(x - clip_.x0)));
            return wall != nullptr ? static_cast<int>(wall - row) : clip_.x0 - 1;
        } else {
            // Blocks of 64 pixels from x leftward, each searched forward
            // with the C library's wide-character search.
            for (int end = x; end > clip_.x0;) {
                const int begin = std::max(clip_.x0, end - 64);
                int last = find_forward(row, begin, end, border_);
                if (last < end) {
                    for (int next = last; next < end; next = find_forward(row, next + 1, end, border_))
                        last = next;
                    return last;
                }
                end = begin;
            }
            return clip_.x0 - 1;
        }
    }

    int wall_after(const Pixel* row, int x) const
    {
        if constexpr (sizeof(Pixel) == 1) {
            const auto* wall = static_cast<const std::uint8_t*>(
                std::memchr(row + x + 1, border_, static_cast<std::size_t>(clip_.x1 - x)));
            return wall != nullptr ? static_cast<int>(wall - row) : clip_.x1 + 1;
        } else {
            return find_forward(row, x + 1, clip_.x1 + 1, border_);
        }
    }

    // Paints every taken run with the fill style. Runs taken one after
    // another in rows next to each other with the same ends (as a
    // rectangular region gives them) are painted together as one block,
    // which the span core writes in long stores.
    void paint_taken()
    {
        std::size_t i = 0;
        while (i < taken_.size()) {
            const TakenRun block = taken_[i];
            int top = block.top;
            int bottom = block.bottom;
            for (++i; i < taken_.size(); ++i) {
                const TakenRun& next = taken_[i];
                if (next.first != block.first || next.last != block.last)
                    break;
                if (next.top == bottom + 1)
                    bottom = next.bottom;
                else if (next.bottom == top - 1)
                    top = next.top;
                else
                    break;
            }
            fill_rect(s_, paint_clip_, top + dy_, bottom + dy_, block.first + dx_, block.last + dx_);
        }
    }

    // Whether row y has a pixel of the border colour in the clip.
    bool has_border(int y) const
    {
        rows_.prepare(y);
        return find_forward(screen_.row(y), clip_.x0, clip_.x1 + 1, border_) <= clip_.x1;
    }

    // The last of the rows from y on in the direction, before row end,
    // that come before any row with the border colour in the clip; y -
    // direction when row y has it. When the clip is as wide as the screen
    // its rows lie end to end in memory and one search covers them all.
    int last_row_without_border(int y, int end, int direction) const
    {
        // Rows made as they are read are searched one at a time.
        const bool contiguous = !Rows::lazy && clip_.x0 == 0 && clip_.x1 == screen_.width - 1;
        if (y == end || !contiguous) {
            int next = y;
            while (next != end && !has_border(next))
                next += direction;
            return next - direction;
        }
        const int width = screen_.width;
        if (direction > 0) {
            const int length = (end - y) * width;
            const int found = find_forward(screen_.row(y), 0, length, border_);
            return found == length ? end - 1 : y + found / width - 1;
        }
        if constexpr (sizeof(Pixel) == 1) {
            const auto* block = screen_.row(end + 1);
            const auto length = static_cast<std::size_t>(y - end) * static_cast<std::size_t>(width);
            const auto* found = static_cast<const std::uint8_t*>(memrchr(block, border_, length));
            return found == nullptr ? end + 1 : end + 1 + static_cast<int>(found - block) / width + 1;
        } else {
            int next = y;
            while (next != end && !has_border(next))
                next += direction;
            return next - direction;
        }
    }

    // Onward from a run across the whole clip, every row without the
    // border colour and not yet taken is a run across the whole clip too,
    // whose neighbours are taken or the next such row: they are taken
    // together, and only the last is listed to look on from. A large open
    // region costs one search for the border colour a row. False when row
    // y is not such a row.
    bool take_whole_rows(int y, int direction)
    {
        int end = y;
        const int clip_end = direction > 0 ? clip_.y1 + 1 : clip_.y0 - 1;
        while (end != clip_end && whole_row_taken_[static_cast<std::size_t>(end - clip_.y0)] == 0)
            end += direction;
        const int last = last_row_without_border(y, end, direction);
        if (last == y - direction)
            return false;
        for (int next = y; next != last + direction; next += direction)
            whole_row_taken_[static_cast<std::size_t>(next - clip_.y0)] = 1;
        taken_.push_back({std::min(y, last), std::max(y, last), clip_.x0, clip_.x1});
        pending_.push_back({last, clip_.x0, clip_.x1, direction, clip_.x0, clip_.x1});
        return true;
    }

    // Widens the fillable pixel (x, y) to its whole run, marks it taken
    // and lists it, found from parent in the given direction; returns the
    // run's last column.
    int take_run(int x, int y, const Run& parent, int direction)
    {
        // A taken run reaches the border or the clip on either side, so
        // no taken pixel can come before the border colour does.
        Pixel* row = screen_.row(y);
        const int first = wall_before(row, x) + 1;
        const int last = wall_after(row, x) - 1;
        // A run across the whole clip is the only run of its row: the row
        // is noted as taken instead of marked pixel by pixel, which spares
        // a large region a write of every pixel.
        if (first == clip_.x0 && last == clip_.x1)
            whole_row_taken_[static_cast<std::size_t>(y - clip_.y0)] = 1;
        else
            fill_pixels(row + first, taken_mark<Pixel>, static_cast<std::size_t>(last - first + 1));
        taken_.push_back({y, y, first, last});
        pending_.push_back({y, first, last, direction, parent.first, parent.last});
        return last;
    }

    // Takes every run of row y that touches columns first..last, found
    // from parent in the given direction.
    void take_runs_along(int y, int first, int last, const Run& parent, int direction)
    {
        if (whole_row_taken_[static_cast<std::size_t>(y - clip_.y0)] != 0)
            return;
        rows_.prepare(y);
        const Pixel* row = screen_.row(y);
        for (int x = first_open(row, first, last); x <= last; x = first_open(row, x + 1, last))
            x = take_run(x, y, parent, direction);
    }

    GraphicsState& s_;
    BasicFramebuffer<Pixel>& screen_;
    ClipRect clip_;
    Pixel border_;
    ClipRect paint_clip_;
    int dx_;
    int dy_;
    // Made ready as they are read, by the searches that only look too.
    mutable Rows rows_;
    std::vector<TakenRun> taken_;
    std::vector<Run> pending_;
    // For each row of the clip, from its top, whether one run covers it.
    std::vector<std::uint8_t> whole_row_taken_;
};

// Whether a pixel of the screen may have its top bit set outside a fill.
bool top_bit_in_use(const GraphicsState& s)
{
    return s.rgb_pixels ? s.rgb_top_bit_pixels : s.max_color() >= 128;
}

} // namespace

void flood_fill(GraphicsState& s, long long x, long long y, int border)
{
    const ClipRect clip = s.clip_rect();
    const long long sx = x + s.viewport.left;
    const long long sy = y + s.viewport.top;
    if (sx < clip.x0 || sx > clip.x1 || sy < clip.y0 || sy > clip.y1)
        return;
    with_screen(s, [&](auto& screen) {
        using Pixel = pixel_of<decltype(screen)>;
        if (screen.row(static_cast<int>(sy))[sx] == static_cast<Pixel>(border))
            return;
        try {
            if (!top_bit_in_use(s)) {
                FloodFill<Pixel> fill(s, screen, clip, border, clip);
                fill.run(static_cast<int>(sx), static_cast<int>(sy));
                return;
            }
            // Where every value may be a colour (256 colours), no bit of
            // the pixel is free to mark with: the region is searched in a
            // plane of the border's pixels, whose top bits are free, and
            // painted on the screen. The session keeps the plane's memory
            // from fill to fill.
            Framebuffer& plane = s.flood_plane;
            const int width = clip.x1 - clip.x0 + 1;
            const int height = clip.y1 - clip.y0 + 1;
            if (plane.width != width || plane.height != height) {
                // Made apart, so a plane that finds no memory leaves none.
                Framebuffer fresh;
                fresh.resize(width, height);
                plane = std::move(fresh);
            }
            const ClipRect whole{0, 0, width - 1, height - 1};
            FloodFill<std::uint8_t, PlaneRows<Pixel>> fill(
                s, plane, whole, 1, clip, PlaneRows<Pixel>(screen, clip, static_cast<Pixel>(border), plane),
                clip.x0, clip.y0);
            fill.run(static_cast<int>(sx) - clip.x0, static_cast<int>(sy) - clip.y0);
        } catch (const std::bad_alloc&) {
            s.result = grNoFloodMem;
        }
    });
}

} // namespace plotshow::platform
