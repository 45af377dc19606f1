// Text: the bitmap font and the stroked fonts, measured and drawn through
// the public functions: sizes, justification, both directions, clipping,
// colour, the text style's errors, and strings that must not hurt.
#include <graphics.h>

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "font_data.h"
#include "test_support.h"

using plotshow::testing::count_pixels;
using plotshow::testing::fill_screen;
using plotshow::testing::GraphicsSession;
using plotshow::testing::screen_copy;
using plotshow::testing::screen_height;
using plotshow::testing::screen_pixel;
using plotshow::testing::screen_text;
using plotshow::testing::screen_width;

namespace {

// Smallest screen rectangle holding every pixel that is not colour 0.
struct Box {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    bool empty() const { return left > right; }
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "{" << b.left << "," << b.top << "," << b.right << "," << b.bottom << "}";
}

Box drawn_box()
{
    Box b;
    const std::vector<std::uint8_t> pixels = screen_copy();
    const int width = screen_width();
    for (int y = 0; y < screen_height(); ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<std::size_t>(y * width + x)] != 0) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Draws text with a style and justification on a clear screen and returns
// what was drawn.
Box draw_alone(int font, int direction, int size, int horizontal, int vertical, int x, int y, const char* text)
{
    cleardevice();
    settextstyle(font, direction, size);
    settextjustify(horizontal, vertical);
    outtextxy(x, y, text);
    return drawn_box();
}

// First pixel of a box of the given length for a justification code: the
// box starts on p (0), is centred on p (1) or ends on p (2).
int expected_start(int p, int length, int code)
{
    return code == 0 ? p : code == 1 ? p - length / 2 : p - length + 1;
}

// ---- Measuring ------------------------------------------------------------

TEST(TextMeasure, HeightAndWidthPerFontAndSize)
{
    GraphicsSession session;
    struct Case {
        int font;
        int size;
        const char* text;
        int height;
        int width;
    };
    // Font 0: 8 x size each way per character. Stroked fonts: capitals 21
    // font units high, 3 units per pixel at size 1 (the small font 9), and
    // the height counts the rows from the capital line to the baseline.
    const Case cases[] = {
        {DEFAULT_FONT, 1, "Q", 8, 8},
        {DEFAULT_FONT, 1, "Hello", 8, 40},
        {DEFAULT_FONT, 3, "Hello", 24, 120},
        {DEFAULT_FONT, 10, "ab", 80, 160},
        {DEFAULT_FONT, 1, "", 8, 0},
        {TRIPLEX_FONT, 1, "H", 8, 8},   // H advances 24 units
        {TRIPLEX_FONT, 2, "H", 15, 16},
        {TRIPLEX_FONT, 4, "HH", 29, 64},
        {SMALL_FONT, 3, " 9000.00", 8, 49}, // 146 units / 3
        {SMALL_FONT, 4, " 9000.00", 10, 65},
        {SIMPLEX_FONT, 3, "H", 22, 22}, // the small font's face at three times its scale
    };
    for (const Case& c : cases) {
        settextstyle(c.font, HORIZ_DIR, c.size);
        ASSERT_EQ(graphresult(), grOk);
        EXPECT_EQ(textheight(c.text), c.height) << "font " << c.font << " size " << c.size << " \"" << c.text << "\"";
        EXPECT_EQ(textwidth(c.text), c.width) << "font " << c.font << " size " << c.size << " \"" << c.text << "\"";
    }
    // The measures do not depend on the direction.
    settextstyle(SMALL_FONT, VERT_DIR, 3);
    EXPECT_EQ(textheight("Q"), 8);
    EXPECT_EQ(textwidth(" 9000.00"), 49);
}

TEST(TextMeasure, ChartLabelStyleFitsLeftOfThePlotArea)
{
    GraphicsSession session;
    settextstyle(SMALL_FONT, HORIZ_DIR, 3);
    EXPECT_GE(textheight("Q"), 6);
    EXPECT_LE(textheight("Q"), 9);
    for (const char* label : {" 9000.00", "-9000.00", "10000.00", "+5.00", "Sales in $"})
        EXPECT_LE(textwidth(label), 55) << label;
}

TEST(TextMeasure, StrokedSizesGrowLinearly)
{
    GraphicsSession session;
    for (int font = TRIPLEX_FONT; font <= BOLD_FONT; ++font) {
        settextstyle(font, HORIZ_DIR, 1);
        const int width_1 = textwidth("Mg0");
        int previous_height = textheight("H");
        for (int size = 2; size <= 10; ++size) {
            settextstyle(font, HORIZ_DIR, size);
            EXPECT_GT(textheight("H"), previous_height) << "font " << font << " size " << size;
            EXPECT_NEAR(textwidth("Mg0"), size * width_1, size) << "font " << font << " size " << size;
            previous_height = textheight("H");
        }
    }
}

TEST(TextMeasure, UserSizeScalesEachAxisFromSizeFour)
{
    GraphicsSession session;
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    const int height_4 = textheight("H");
    const int width_4 = textwidth("Hello");

    settextstyle(TRIPLEX_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(1, 1, 1, 1);
    EXPECT_EQ(textheight("H"), height_4);
    EXPECT_EQ(textwidth("Hello"), width_4);

    setusercharsize(2, 1, 1, 2);
    EXPECT_NEAR(textwidth("Hello"), 2 * width_4, 1);
    EXPECT_NEAR(textheight("H"), (height_4 - 1) / 2 + 1, 1);

    // Scales far beyond the screen, or far below a pixel, measure without
    // overflow.
    setusercharsize(INT_MAX, 1, INT_MAX, 1);
    EXPECT_GT(textheight("H"), 10000);
    EXPECT_GT(textwidth("Hello"), 10000);
    setusercharsize(1, INT_MAX, 1, INT_MAX);
    EXPECT_EQ(textheight("H"), 1);
    EXPECT_EQ(textwidth("Hello"), 0);

    // The bitmap font has no user size: size 0 draws it at size 1.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    EXPECT_EQ(textheight("H"), 8);
    EXPECT_EQ(textwidth("Hello"), 40);
}

// ---- Style ----------------------------------------------------------------

TEST(TextStyle, RefusedStylesChangeNothing)
{
    GraphicsSession session;
    settextstyle(GOTHIC_FONT, VERT_DIR, 5);
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    ASSERT_EQ(graphresult(), grOk);
    struct Case {
        int font;
        int direction;
        int size;
        int code;
    };
    const Case cases[] = {
        {11, HORIZ_DIR, 1, grInvalidFontNum}, {-1, HORIZ_DIR, 1, grInvalidFontNum},
        {INT_MAX, HORIZ_DIR, 1, grInvalidFontNum}, {TRIPLEX_FONT, 2, 1, grError},
        {TRIPLEX_FONT, -1, 1, grError},       {TRIPLEX_FONT, HORIZ_DIR, 11, grError},
        {TRIPLEX_FONT, HORIZ_DIR, -1, grError},
    };
    for (const Case& c : cases) {
        settextstyle(c.font, c.direction, c.size);
        EXPECT_EQ(graphresult(), c.code) << c.font << "," << c.direction << "," << c.size;
        textsettingstype t{};
        gettextsettings(&t);
        EXPECT_EQ(t.font, GOTHIC_FONT);
        EXPECT_EQ(t.direction, VERT_DIR);
        EXPECT_EQ(t.charsize, 5);
        EXPECT_EQ(t.horiz, RIGHT_TEXT);
        EXPECT_EQ(t.vert, BOTTOM_TEXT);
    }
    settextstyle(BOLD_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    EXPECT_EQ(graphresult(), grOk);
    textsettingstype t{};
    gettextsettings(&t);
    EXPECT_EQ(t.font, BOLD_FONT);
    EXPECT_EQ(t.charsize, USER_CHAR_SIZE);
}

// ---- Placement --------------------------------------------------------------

// "M_" in font 0 fills its whole box: M has the top-left pixel, the
// underscore the whole bottom row to the last column.
TEST(TextPlacement, BitmapBoxForEveryJustificationAndDirection)
{
    GraphicsSession session;
    const int size = 2;
    const int along = 16 * size;
    const int across = 8 * size;
    for (const int direction : {HORIZ_DIR, VERT_DIR}) {
        const int box_width = direction == HORIZ_DIR ? along : across;
        const int box_height = direction == HORIZ_DIR ? across : along;
        for (const int h : {LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT})
            for (const int v : {BOTTOM_TEXT, CENTER_TEXT, TOP_TEXT}) {
                const Box drawn = draw_alone(DEFAULT_FONT, direction, size, h, v, 300, 200, "M_");
                const int left = expected_start(300, box_width, h);
                const int top = expected_start(200, box_height, 2 - v);
                EXPECT_EQ(drawn, (Box{left, top, left + box_width - 1, top + box_height - 1}))
                    << "direction " << direction << " justify " << h << "," << v;
            }
    }
}

TEST(TextPlacement, VerticalTextReadsUpwardWithTopsFacingLeft)
{
    GraphicsSession session;
    draw_alone(DEFAULT_FONT, VERT_DIR, 1, LEFT_TEXT, TOP_TEXT, 100, 100, "M_");
    // The box is columns 100..107 and rows 100..115. "M" comes first, at the
    // bottom; the underscore, the bottom row of its glyph, runs down the
    // box's right column in the upper half.
    for (int y = 100; y <= 107; ++y) {
        EXPECT_EQ(screen_pixel(107, y), 15u) << "row " << y << "\n" << screen_text(98, 98, 109, 117);
        EXPECT_EQ(screen_pixel(100, y), 0u) << "row " << y;
    }
    for (int y = 108; y <= 115; ++y)
        EXPECT_EQ(screen_pixel(107, y), 0u) << "row " << y;
    // M's top row (its left stroke and right stroke tops) lies in column 100.
    EXPECT_EQ(screen_pixel(100, 115), 15u);
}

// Vertical text is horizontal text turned a quarter counter-clockwise. The
// bitmap font turns pixel for pixel. A stroke's pixels may differ where its
// rounding ties (the line routine breaks ties by screen position, which
// the turn does not keep), but every pixel lies within one of a turned one.
TEST(TextPlacement, VerticalTextIsHorizontalTextTurned)
{
    GraphicsSession session;
    for (const int font : {DEFAULT_FONT, SMALL_FONT, TRIPLEX_FONT, SCRIPT_FONT, GOTHIC_FONT}) {
        const char* text = "Ag,Wy";
        draw_alone(font, HORIZ_DIR, 2, LEFT_TEXT, TOP_TEXT, 50, 50, text);
        const std::vector<std::uint8_t> horizontal = screen_copy();
        const int w = textwidth(text);
        draw_alone(font, VERT_DIR, 2, LEFT_TEXT, TOP_TEXT, 300, 100, text);
        const std::vector<std::uint8_t> vertical = screen_copy();
        const int width = screen_width();
        const auto lit = [&](const std::vector<std::uint8_t>& pixels, int x, int y) {
            return x >= 0 && y >= 0 && x < width && y < screen_height() &&
                   pixels[static_cast<std::size_t>(y * width + x)] != 0;
        };
        const auto near = [&](const std::vector<std::uint8_t>& pixels, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (lit(pixels, x + dx, y + dy))
                        return true;
            return false;
        };
        // Glyph (u, v) = (x - 50, y - 50) lands on (300 + v, 100 + w - 1 - u).
        long horizontal_count = 0;
        long differ = 0;
        long stray = 0;
        for (int y = 0; y < screen_height(); ++y)
            for (int x = 0; x < width; ++x) {
                const int tx = 300 + (y - 50);
                const int ty = 100 + w - 1 - (x - 50);
                const bool on = lit(horizontal, x, y);
                horizontal_count += on ? 1 : 0;
                differ += on != lit(vertical, tx, ty) ? 1 : 0;
                stray += (on && !near(vertical, tx, ty)) || (lit(vertical, tx, ty) && !near(horizontal, x, y)) ? 1 : 0;
            }
        EXPECT_GT(horizontal_count, 50) << "font " << font;
        EXPECT_EQ(stray, 0) << "font " << font;
        if (font == DEFAULT_FONT) {
            EXPECT_EQ(differ, 0);
        }
    }
}

// The capitals fill the text height exactly. Along the text the upright
// faces keep within the width, give or take the pixel that rounding at
// the smallest sizes may add; the slanted ones (script, triplex script,
// european) lean past it by design.
TEST(TextPlacement, StrokedCapitalsSpanTheTextHeight)
{
    GraphicsSession session;
    for (int font = TRIPLEX_FONT; font <= BOLD_FONT; ++font)
        for (int size = 1; size <= 10; ++size) {
            const Box drawn = draw_alone(font, HORIZ_DIR, size, LEFT_TEXT, TOP_TEXT, 20, 30, "H");
            const int h = textheight("H");
            const int w = textwidth("H");
            EXPECT_EQ(drawn.top, 30) << "font " << font << " size " << size;
            EXPECT_EQ(drawn.bottom, 30 + h - 1) << "font " << font << " size " << size;
            EXPECT_GE(drawn.left, 20) << "font " << font << " size " << size;
            const bool slanted = font == SCRIPT_FONT || font == TRIPLEX_SCR_FONT || font == EUROPEAN_FONT;
            if (!slanted) {
                EXPECT_LE(drawn.right, 20 + w) << "font " << font << " size " << size;
            }
        }
}

TEST(TextPlacement, StrokedJustificationPlacesTheCapitals)
{
    GraphicsSession session;
    // The chart's y-axis label: right edge on column 55, centred on row 200;
    // and its x-axis label: centred on column 160, top on row 204.
    settextstyle(SMALL_FONT, HORIZ_DIR, 3);
    const int h = textheight("H");
    const int w = textwidth("HHH");
    for (const int direction : {HORIZ_DIR, VERT_DIR})
        for (const int hj : {LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT})
            for (const int vj : {BOTTOM_TEXT, CENTER_TEXT, TOP_TEXT}) {
                const Box drawn = draw_alone(SMALL_FONT, direction, 3, hj, vj, 55, 200, "HHH");
                const int box_width = direction == HORIZ_DIR ? w : h;
                const int box_height = direction == HORIZ_DIR ? h : w;
                const Box box{expected_start(55, box_width, hj), expected_start(200, box_height, 2 - vj),
                              expected_start(55, box_width, hj) + box_width - 1,
                              expected_start(200, box_height, 2 - vj) + box_height - 1};
                const std::string where = "direction " + std::to_string(direction) + " justify " +
                                          std::to_string(hj) + "," + std::to_string(vj);
                if (direction == HORIZ_DIR) {
                    EXPECT_EQ(drawn.top, box.top) << where;
                    EXPECT_EQ(drawn.bottom, box.bottom) << where;
                    EXPECT_GE(drawn.left, box.left) << where;
                    EXPECT_LE(drawn.right, box.right) << where;
                } else {
                    EXPECT_EQ(drawn.left, box.left) << where;
                    EXPECT_EQ(drawn.right, box.right) << where;
                    EXPECT_GE(drawn.top, box.top) << where;
                    EXPECT_LE(drawn.bottom, box.bottom) << where;
                }
            }
}

TEST(TextPlacement, DescendersHangBelowTheBox)
{
    GraphicsSession session;
    const Box drawn = draw_alone(SMALL_FONT, HORIZ_DIR, 4, LEFT_TEXT, BOTTOM_TEXT, 100, 100, "gjpqy");
    EXPECT_GT(drawn.bottom, 100);
    const Box bitmap = draw_alone(DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT, TOP_TEXT, 100, 100, "gjpqy");
    EXPECT_EQ(bitmap.bottom, 107);
}

TEST(TextPlacement, OuttextMovesOnlyLeftJustifiedHorizontalText)
{
    GraphicsSession session;
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    moveto(10, 20);
    outtext("Ab");
    EXPECT_EQ(getx(), 10 + textwidth("Ab"));
    EXPECT_EQ(gety(), 20);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtext("Ab");
    EXPECT_EQ(getx(), 10 + textwidth("Ab"));
    settextjustify(LEFT_TEXT, TOP_TEXT);
    settextstyle(TRIPLEX_FONT, VERT_DIR, 2);
    outtext("Ab");
    EXPECT_EQ(getx(), 10 + textwidth("Ab"));
}

// ---- Pixels -----------------------------------------------------------------

TEST(TextPixels, OnlyGlyphPixelsArePaintedInTheDrawingColour)
{
    GraphicsSession session;
    for (const int font : {DEFAULT_FONT, COMPLEX_FONT}) {
        fill_screen(5);
        setcolor(LIGHTRED);
        settextstyle(font, HORIZ_DIR, 3);
        outtextxy(10, 10, "Text 42");
        const long painted = count_pixels(LIGHTRED);
        EXPECT_GT(painted, 100) << "font " << font;
        EXPECT_EQ(painted + count_pixels(5), static_cast<long>(screen_width()) * screen_height()) << "font " << font;
    }
    {
        GraphicsSession cga(CGA, CGAC1);
        setcolor(15); // masked to colour 3
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        outtextxy(0, 0, "X");
        long bits = 0;
        for (const auto row : plotshow::platform::bitmap_font[static_cast<unsigned char>('X')])
            bits += std::popcount(row);
        EXPECT_EQ(count_pixels(3), bits);
    }
}

// Text crossing a clipping viewport's edges paints exactly what the same
// text drawn without clipping paints inside the viewport, and nothing
// outside it.
TEST(TextPixels, ClippedTextIsUnclippedTextCutToTheViewport)
{
    GraphicsSession session;
    struct Case {
        int font;
        int direction;
        int x;
        int y;
    };
    const Case cases[] = {
        {DEFAULT_FONT, HORIZ_DIR, 80, -5},  {DEFAULT_FONT, HORIZ_DIR, -20, 95},
        {DEFAULT_FONT, VERT_DIR, 95, 20},   {SMALL_FONT, HORIZ_DIR, 60, 90},
        {TRIPLEX_FONT, HORIZ_DIR, -30, -8}, {SCRIPT_FONT, VERT_DIR, -10, 70},
        {GOTHIC_FONT, VERT_DIR, 90, -20},
    };
    const int l = 100;
    const int t = 150;
    const int r = 219;
    const int b = 249;
    for (const Case& c : cases) {
        const std::string where = "font " + std::to_string(c.font) + " direction " + std::to_string(c.direction) +
                                  " at " + std::to_string(c.x) + "," + std::to_string(c.y);
        settextstyle(c.font, c.direction, 4);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        setviewport(l, t, r, b, 0);
        cleardevice();
        outtextxy(c.x, c.y, "Clip me, gently");
        const std::vector<std::uint8_t> unclipped = screen_copy();
        setviewport(l, t, r, b, 1);
        cleardevice();
        outtextxy(c.x, c.y, "Clip me, gently");
        const std::vector<std::uint8_t> clipped = screen_copy();
        long inside = 0;
        long wrong = 0;
        for (int y = 0; y < screen_height(); ++y)
            for (int x = 0; x < screen_width(); ++x) {
                const auto i = static_cast<std::size_t>(y * screen_width() + x);
                const bool in_view = x >= l && x <= r && y >= t && y <= b;
                const std::uint8_t expected = in_view ? unclipped[i] : 0;
                wrong += clipped[i] != expected ? 1 : 0;
                inside += in_view && unclipped[i] != 0 ? 1 : 0;
            }
        EXPECT_GT(inside, 20) << where;
        EXPECT_EQ(wrong, 0) << where;
    }
}

// ---- Strings that must not hurt ------------------------------------------------

TEST(TextStrings, EmptyAndNullDrawAndMeasureNothing)
{
    GraphicsSession session;
    for (const int font : {DEFAULT_FONT, SANS_SERIF_FONT}) {
        settextstyle(font, HORIZ_DIR, 2);
        EXPECT_EQ(textwidth(""), 0);
        EXPECT_EQ(textwidth(nullptr), 0);
        EXPECT_EQ(textheight(nullptr), textheight("Q"));
        moveto(7, 9);
        outtextxy(10, 10, "");
        outtextxy(10, 10, nullptr);
        outtext("");
        outtext(nullptr);
        EXPECT_EQ(count_pixels(0), static_cast<long>(screen_width()) * screen_height());
        EXPECT_EQ(getx(), 7);
    }
}

TEST(TextStrings, StrokedFontsDrawThePlaceholderBoxForBytesWithoutAGlyph)
{
    GraphicsSession session;
    for (const int font : {TRIPLEX_FONT, EUROPEAN_FONT}) {
        settextstyle(font, HORIZ_DIR, 2);
        // Every glyph at size 2 stays well inside this corner of the screen.
        const auto corner = [] { return screen_text(0, 0, 79, 79); };
        draw_alone(font, HORIZ_DIR, 2, LEFT_TEXT, TOP_TEXT, 10, 10, "\x7f");
        const std::string box = corner();
        EXPECT_GT(count_pixels(15), 20) << "font " << font;
        for (const char* other : {"\x01", "\t", "\x1f", "\x80", "\xff"}) {
            draw_alone(font, HORIZ_DIR, 2, LEFT_TEXT, TOP_TEXT, 10, 10, other);
            EXPECT_EQ(corner(), box) << "font " << font << " byte " << int(static_cast<unsigned char>(other[0]));
            EXPECT_EQ(textwidth(other), textwidth("\x7f"));
        }
        // The box differs from every printable glyph.
        for (int c = 32; c <= 126; ++c) {
            const char text[] = {static_cast<char>(c), 0};
            cleardevice();
            outtextxy(10, 10, text);
            EXPECT_NE(corner(), box) << "font " << font << " char " << c;
        }
    }
    // Every byte from 1 to 255 in one string, in every font.
    std::string all;
    for (int c = 1; c <= 255; ++c)
        all += static_cast<char>(c);
    for (int font = DEFAULT_FONT; font <= BOLD_FONT; ++font) {
        settextstyle(font, HORIZ_DIR, 1);
        outtextxy(0, 200, all.c_str());
        EXPECT_GT(textwidth(all.c_str()), 0);
    }
}

// ---- Code page 437 and UTF-8 ----------------------------------------------------

// What the bitmap font draws for a string at size 2 (10, 10), and its width.
struct Drawn {
    std::string pixels;
    int width;
    bool operator==(const Drawn&) const = default;
};

Drawn draw_bitmap(const std::string& text)
{
    draw_alone(DEFAULT_FONT, HORIZ_DIR, 2, LEFT_TEXT, TOP_TEXT, 10, 10, text.c_str());
    return {screen_text(0, 0, 199, 39), textwidth(text.c_str())};
}

// The same, in a session that reads its text as bytes of the old code page.
template <class Draw>
void with_code_page_text(Draw draw)
{
    setenv("GRAPHICS_TEXT", "cp437", 1);
    {
        GraphicsSession session;
        draw();
    }
    unsetenv("GRAPHICS_TEXT");
}

TEST(TextEncoding, Utf8CharactersOfTheCodePageDrawItsGlyphs)
{
    GraphicsSession session;
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"\u00e9t\u00e9", "\x82" "t\x82"},          // accented letters among ASCII
        {"\u00c7\u00c5\u00d1", "\x80\x8f\xa5"},   // capitals
        {"\u2554\u2550\u2557\u2502", "\xc9\xcd\xbb\xb3"}, // box drawing, three bytes each
        {"\u2588\u2593\u2591", "\xdb\xb2\xb0"},  // blocks and shades
        {"\u263a\u2665\u2192", "\x01\x03\x1a"},  // symbols of the control bytes
        {"\u03b1\u00df\u03c0\u03a3", "\xe0\xe1\xe3\xe4"}, // Greek
        {"\u03b2\u03bc", "\xe1\xe6"},             // Greek beta and mu share the sharp s and micro
        {"x\u00b2\u00b11\u00b0", "x\xfd\xf1" "1\xf8"},  // maths
        {"\u2302\u00a0\u00ff", "\x7f\xff\x98"},  // house, no-break space, y diaeresis
    };
    for (const auto& c : cases) {
        const Drawn utf8 = draw_bitmap(c.utf8);
        EXPECT_EQ(utf8, draw_bitmap(c.bytes)) << c.utf8;
        EXPECT_EQ(utf8.width, 16 * static_cast<int>(std::string(c.bytes).size())) << c.utf8;
    }
    // Justified text is placed by the width of its glyphs.
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    cleardevice();
    outtextxy(100, 10, "\u00e9");
    const std::string right = screen_text(0, 0, 199, 39);
    cleardevice();
    outtextxy(100, 10, "\x82");
    EXPECT_EQ(screen_text(0, 0, 199, 39), right);
}

TEST(TextEncoding, OtherBytesDrawTheirOwnGlyphs)
{
    // Invalid UTF-8 and characters outside the code page: each byte draws
    // as in a session that reads bytes only.
    const std::vector<std::string> cases = {
        "\xc3",             // a lead byte at the end
        "\xc3(",            // a lead byte before ASCII
        "\xe2\x94",         // a three-byte sequence cut short
        "\xc0\x80",         // overlong
        "\xe0\x83\xa9",     // e acute, overlong in three bytes
        "\xed\xa0\x80",     // a surrogate
        "\x80\xbf",         // continuation bytes alone
        "\xf0\x9f\x98\x80", // four bytes, outside the code page
        "\xc3\x93",         // O acute, not in the code page
        "\xc9\xcd\xbb",     // box drawing in the code page's bytes
    };
    std::vector<Drawn> as_bytes;
    with_code_page_text([&] {
        for (const auto& c : cases)
            as_bytes.push_back(draw_bitmap(c));
    });
    GraphicsSession session;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Drawn drawn = draw_bitmap(cases[i]);
        EXPECT_EQ(drawn, as_bytes[i]) << "case " << i;
        EXPECT_EQ(drawn.width, 16 * static_cast<int>(cases[i].size())) << "case " << i;
    }
    // A valid sequence between invalid bytes still draws its one glyph.
    EXPECT_EQ(draw_bitmap("\xc3" "a\u00e9\xe2"), draw_bitmap("\xc3" "a\x82\xe2"));
    // The stroked fonts, which hold ASCII only, draw each byte's box.
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
    EXPECT_EQ(textwidth("\u00e9"), textwidth("\x80\x80"));
}

TEST(TextEncoding, CodePageTextKeepsItsPairsOfBytes)
{
    // Some pairs of the code page's bytes are valid UTF-8: "\xc3\x89" is a
    // branch and an e diaeresis, and in UTF-8 an E acute. Read as bytes it
    // draws its two glyphs.
    Drawn two;
    Drawn branch;
    Drawn letter;
    with_code_page_text([&] {
        two = draw_bitmap("\xc3\x89");
        draw_bitmap("\xc3");
        branch = {screen_text(0, 0, 25, 39), 0};
        draw_bitmap("\x89");
        letter = {screen_text(0, 0, 25, 39), 0};
    });
    EXPECT_EQ(two.width, 32);
    GraphicsSession session;
    const Drawn utf8 = draw_bitmap("\xc3\x89");
    EXPECT_EQ(utf8.width, 16);
    EXPECT_EQ(utf8, draw_bitmap("\x90"));
    EXPECT_NE(utf8, two);
    EXPECT_NE(branch, letter);
}

TEST(BitmapFont, EveryByteHasItsOwnGlyph)
{
    using plotshow::platform::bitmap_font;
    const auto& placeholder = bitmap_font[0];
    const auto blank = [](const plotshow::platform::BitmapGlyph& g) {
        unsigned any = 0;
        for (const auto row : g)
            any |= row;
        return any == 0;
    };
    for (int c = 1; c <= 255; ++c) {
        const auto& g = bitmap_font[static_cast<std::size_t>(c)];
        EXPECT_NE(g, placeholder) << "byte " << c;
        EXPECT_EQ(blank(g), c == 0x20 || c == 0xFF) << "byte " << c;
        for (int d = c + 1; d <= 255; ++d)
            if (!(c == 0x20 && d == 0xFF)) {
                EXPECT_NE(g, bitmap_font[static_cast<std::size_t>(d)]) << "bytes " << c << " and " << d;
            }
    }
    // Box-drawing lines reach the cell's edges where they join a neighbour:
    // the horizontal double line, the vertical single line.
    EXPECT_EQ(bitmap_font[0xCD][2], 0xFF);
    EXPECT_EQ(bitmap_font[0xCD][5], 0xFF);
    for (const auto row : bitmap_font[0xB3])
        EXPECT_EQ(row, 0x18);
}

TEST(TextStrings, LongStringsAndHugeCoordinatesStayBounded)
{
    GraphicsSession session;
    const std::string long_text(10000, 'W');
    const auto start = std::chrono::steady_clock::now();
    struct Case {
        int x;
        int y;
        int h;
        int v;
    };
    const Case cases[] = {
        {INT_MAX, INT_MAX, LEFT_TEXT, TOP_TEXT},     {INT_MIN, INT_MIN, LEFT_TEXT, TOP_TEXT},
        {INT_MIN, 100, RIGHT_TEXT, TOP_TEXT},        {INT_MAX, 100, LEFT_TEXT, TOP_TEXT},
        {100, INT_MAX, CENTER_TEXT, BOTTOM_TEXT},    {-2000000000, 240, LEFT_TEXT, CENTER_TEXT},
        {320, -2000000000, CENTER_TEXT, CENTER_TEXT},
    };
    for (int font = DEFAULT_FONT; font <= BOLD_FONT; ++font)
        for (const int direction : {HORIZ_DIR, VERT_DIR}) {
            settextstyle(font, direction, 10);
            for (const Case& c : cases) {
                settextjustify(c.h, c.v);
                outtextxy(c.x, c.y, long_text.c_str());
            }
            EXPECT_EQ(count_pixels(0), static_cast<long>(screen_width()) * screen_height())
                << "font " << font << " direction " << direction;
            settextjustify(LEFT_TEXT, TOP_TEXT);
            outtextxy(0, 0, long_text.c_str()); // runs off the screen
            EXPECT_GT(count_pixels(15), 100) << "font " << font << " direction " << direction;
            cleardevice();
        }
    // The largest user size measures and draws without overflow; a width
    // beyond int saturates.
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(INT_MAX, 1, INT_MAX, 1);
    EXPECT_GT(textwidth(long_text.c_str()), 10000000);
    outtextxy(0, 0, long_text.c_str());
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 10);
    const std::string huge_text(30000000, 'a');
    EXPECT_EQ(textwidth(huge_text.c_str()), INT_MAX);
    outtextxy(-100, 0, huge_text.c_str());
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(1, INT_MAX, 1, INT_MAX);
    outtextxy(0, 0, long_text.c_str());
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0);
}

// ---- The bitmap font's design ----------------------------------------------------

TEST(BitmapFont, CapitalsAndDigitsStandSevenRowsOnTheTopRow)
{
    using plotshow::platform::bitmap_font;
    std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (const char c : capitals) {
        const auto& g = bitmap_font[static_cast<unsigned char>(c)];
        EXPECT_NE(g[0], 0) << c << " reaches the top row";
        EXPECT_NE(g[6], 0) << c << " stands on row 6";
        EXPECT_EQ(g[7], 0) << c << " leaves the descender row clear";
    }
    for (const char c : std::string("gjpqy")) {
        const auto& g = bitmap_font[static_cast<unsigned char>(c)];
        EXPECT_NE(g[7], 0) << c << " has a descender";
        if (c != 'j') {
            EXPECT_EQ(g[0] | g[1], 0) << c << " stays below the ascender rows";
        }
    }
    for (int c = 33; c <= 126; ++c) {
        const auto& g = bitmap_font[static_cast<unsigned char>(c)];
        unsigned any = 0;
        for (const auto row : g)
            any |= row;
        EXPECT_NE(any, 0u) << "char " << c << " has pixels";
    }
}

// ---- A sheet to look at --------------------------------------------------------

// With PLOTSHOW_FONT_SHEET set to a folder, writes one PNG per font there
// (font-N/screen-1.png), each showing sizes 1 to 5.
TEST(FontSheet, EveryFontAtSizesOneToFive)
{
    const char* folder = std::getenv("PLOTSHOW_FONT_SHEET");
    if (folder == nullptr)
        GTEST_SKIP() << "set PLOTSHOW_FONT_SHEET to a folder to write the sheets";
    for (int font = DEFAULT_FONT; font <= BOLD_FONT; ++font) {
        const std::string out = std::string(folder) + "/font-" + std::to_string(font);
        std::filesystem::create_directories(out);
        setenv("GRAPHICS_DEVICE", "png", 1);
        setenv("GRAPHICS_OUTPUT", out.c_str(), 1);
        int driver = VGA;
        int mode = VGAHI;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
        int y = 4;
        for (int size = 1; size <= 5; ++size) {
            settextstyle(font, HORIZ_DIR, size);
            setcolor(size == 3 ? YELLOW : WHITE);
            const char* lines[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                                   "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ \x01\xff"};
            for (const char* line : lines) {
                outtextxy(4, y, line);
                y += textheight(line) + (font == DEFAULT_FONT ? 2 : textheight(line) / 2 + 2);
            }
        }
        settextstyle(font, VERT_DIR, 2);
        settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
        outtextxy(getmaxx() - 4, getmaxy() - 4, "Sales in $ 9000.00");
        settextjustify(LEFT_TEXT, TOP_TEXT);
        closegraph();
    }
    // The bitmap font's 256 glyphs by byte, 32 a row, at sizes 2 and 1.
    const std::string out = std::string(folder) + "/font-0-bytes";
    std::filesystem::create_directories(out);
    setenv("GRAPHICS_OUTPUT", out.c_str(), 1);
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    int y = 4;
    for (const int size : {2, 1}) {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        for (int first = 0; first < 256; first += 32) {
            std::string line;
            for (int c = first; c < first + 32; ++c)
                line += static_cast<char>(c == 0 ? ' ' : c);
            setcolor(first / 32 % 2 == 0 ? WHITE : YELLOW);
            outtextxy(4, y, line.c_str());
            y += textheight(line.c_str()) + 4;
        }
    }
    closegraph();
    setenv("GRAPHICS_DEVICE", "null", 1);
}

} // namespace
