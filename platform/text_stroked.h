// Fonts 1 to 10: the stroked fonts, scaled from font units to pixels and
// drawn as solid one-pixel strokes.
#pragma once

#include <string_view>

#include "font_data.h"
#include "text_frame.h"

namespace plotshow::platform {

// Pixels per font unit, num / den; den >= 1, 0 <= num <= 1000 x den.
struct StrokeScale {
    long long num;
    long long den;
    // units x num / den rounded to the nearest pixel, halves up.
    long long apply(long long units) const
    {
        const long long n = 2 * units * num + den;
        const long long d = 2 * den;
        const long long q = n / d;
        return (n % d != 0 && n < 0) ? q - 1 : q;
    }
};

struct StrokedStyle {
    const StrokedFace* face;
    StrokeScale x;
    StrokeScale y;
};

// The face and scale of font 1..10 at size 1..10, or at size 0 the user
// size: multx / divx and multy / divy times size 4.
StrokedStyle stroked_style(const TextStyle& text);

// Rows from the top of the capitals to the baseline, inclusive.
int stroked_text_height(const StrokedStyle& style);

// Pixels from the start of the text to the pen after its last glyph.
long long stroked_text_width(const StrokedStyle& style, std::string_view text);

// Draws text in glyph space starting at u = 0, capital line at v = 0.
void draw_stroked_text(GraphicsState& s, const TextFrame& frame, const StrokedStyle& style, std::string_view text);

} // namespace plotshow::platform
