// Text layout: the style, measuring, justification and direction. The
// glyphs themselves are drawn by the bitmap and stroked paths.
#include "text.h"

#include <graphics.h>

#include <algorithm>
#include <climits>
#include <string_view>

#include "text_bitmap.h"
#include "text_stroked.h"

namespace plotshow::platform {
namespace {

std::string_view view_of(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

long long measured_width(const GraphicsState& s, std::string_view text)
{
    if (s.text.font == DEFAULT_FONT)
        return bitmap_text_width(s.text.size, text, s.text_utf8);
    return stroked_text_width(stroked_style(s.text), text);
}

// First pixel of a box of the given length placed by a justification
// code: 0 the box starts at p, 1 it is centred on p, 2 it ends on p.
long long justified_start(long long p, long long length, int justification)
{
    switch (justification) {
    case 1: return p - length / 2;
    case 2: return p - length + 1;
    default: return p;
    }
}

} // namespace

int set_text_style(GraphicsState& s, int font, int direction, int size)
{
    if (font < DEFAULT_FONT || font > BOLD_FONT)
        return grInvalidFontNum;
    if ((direction != HORIZ_DIR && direction != VERT_DIR) || size < 0 || size > 10)
        return grError;
    s.text.font = font;
    s.text.direction = direction;
    s.text.size = size;
    return grOk;
}

int text_height(const GraphicsState& s, const char*)
{
    if (s.text.font == DEFAULT_FONT)
        return bitmap_text_height(s.text.size);
    return stroked_text_height(stroked_style(s.text));
}

int text_width(const GraphicsState& s, const char* text)
{
    return static_cast<int>(std::min<long long>(measured_width(s, view_of(text)), INT_MAX));
}

// The text's box is textwidth along the text and textheight across it.
// Horizontal text is justified on that box as it stands. Vertical text is
// justified on the box as it appears on the screen after the turn: the
// horizontal code places its textheight-wide column and the vertical code
// its textwidth-tall extent, so (1, 1) centres the turned text on the
// point and (2, 1) stands it left of the point, as for horizontal text.
// Either way the glyphs' tops face the box's top (vertical: its left) and
// descenders hang outside it.
void draw_text(GraphicsState& s, long long x, long long y, const char* text)
{
    const std::string_view view = view_of(text);
    if (view.empty())
        return;
    const bool bitmap = s.text.font == DEFAULT_FONT;
    // The stroked style is worked out once, for the measures and the drawing.
    const StrokedStyle stroked = bitmap ? StrokedStyle{} : stroked_style(s.text);
    const long long along = bitmap ? bitmap_text_width(s.text.size, view, s.text_utf8) : stroked_text_width(stroked, view);
    const long long across = bitmap ? bitmap_text_height(s.text.size) : stroked_text_height(stroked);
    const bool vertical = s.text.direction == VERT_DIR;
    const long long box_width = vertical ? across : along;
    const long long box_height = vertical ? along : across;
    const long long left = s.viewport.left + justified_start(x, box_width, s.text.horizontal);
    // Vertical codes count from the bottom: 0 bottom, 1 centre, 2 top.
    const long long top = s.viewport.top + justified_start(y, box_height, 2 - s.text.vertical);

    TextFrame frame{left, top, TextDirection::horizontal, clip_rect_of(s), s.color};
    if (vertical) {
        // The text starts at the box's bottom row and reads upward.
        frame.direction = TextDirection::vertical;
        frame.origin_y = top + box_height - 1;
    }
    if (bitmap)
        draw_bitmap_text(s, frame, s.text.size, view);
    else
        draw_stroked_text(s, frame, stroked, view);
}

} // namespace plotshow::platform
