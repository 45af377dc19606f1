// Every function of graphics.h with arguments read from the fuzz input.
// Point arrays and the user fill pattern hold what their counts say;
// record pointers are sometimes null; delay waits at most a millisecond.
// Calls whose work grows with their arguments take it from the input's
// work budget first.
#include <graphics.h>

#include <array>
#include <vector>

#include "fuzz_budget.h"
#include "fuzz_calls.h"

namespace plotshow::fuzz {
namespace {

// A point count and its array of count (x, y) pairs; a count that is not
// positive comes with no points at all.
struct Points {
    // Zero or negative here means that xy is empty; otherwise xy holds exactly 2 * count numbers.
    // Code that changes one has to change the other, since the drawing call trusts count when it
    // reads the array.
    int count = 0;
    std::vector<int> xy;
    // An empty vector's own data() may or may not be null, so the empty case is spelled out and
    // the drawing call gets a definite null pointer.
    const int* data() const { return xy.empty() ? nullptr : xy.data(); }
};

// Reads one byte to choose between a count without points and a real polygon. A real one is built
// from a count, a small pool of coordinates and a drift, so its length hardly affects how much
// input it uses up.
Points read_points(FuzzInput& in)
{
    Points p;
    if (in.byte() < 16) {
        // Gives either 0 or a count from -1 to -4. For example, a negative number followed by the
        // byte 6 gives -1 - (6 % 4) = -3.
        p.count = in.any_int() < 0 ? -1 - (in.byte() % 4) : 0;
        return p;
    }
    p.count = in.count();
    // The count must not be negative here: the cast to an unsigned type would turn it into an
    // enormous size and the resize would fail.
    p.xy.resize(2 * static_cast<std::size_t>(p.count));
    // A few read points repeated with a read offset each round, so long
    // polygons cost few input bytes and still wander about.
    std::array<int, 8> pool{};
    // Gives 2, 4 or 6 numbers, which fits the pool of eight. The value has to stay even: even
    // places in xy are x and odd ones are y, and an even cycle keeps each pool number on its own
    // axis.
    const std::size_t kinds = 2 + 2 * (in.byte() % 3);
    for (std::size_t i = 0; i < kinds; ++i)
        pool[i] = in.any_int();
    // Ranges from -8 to 7. At 0 the same one to three points repeat exactly, which yields polygons
    // made of coinciding points.
    const int drift = static_cast<int>(in.byte() % 16) - 8;
    for (std::size_t i = 0; i < p.xy.size(); ++i) {
        // The round number i / kinds scales the drift. With the pool 10, 20, 30, 40 and a drift of
        // -3, place 9 takes pool[1] in round 2: 20 + (-3 * 2) = 14. The sum is made in long long
        // because a pool number near the end of the int range would overflow an int, which is
        // undefined behaviour.
        const long long v = pool[i % kinds] + static_cast<long long>(drift) * static_cast<long long>(i / kinds);
        // Clamps to the int range, so a polygon that drifts past the end sticks to the edge
        // instead of wrapping to the other side.
        p.xy[i] = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
    }
    return p;
}

// Uses one input byte whichever way it decides, and 16 of the 256 byte values give null. The
// result points at the caller's own variable, so it is good only while that variable lives.
template <typename Record>
Record* maybe_null(FuzzInput& in, Record& record)
{
    return in.byte() < 16 ? nullptr : &record;
}

// Drivers and modes: mostly the ones that exist, sometimes anything.
void open_graphics(FuzzInput& in)
{
    // Pairs of driver and mode, picked by the selector modulo the table's size. Adding or removing
    // a pair changes which one an existing input selects.
    static constexpr std::array<std::array<int, 2>, 24> known{
        {{DETECT, 0},         {CGA, CGAC0},        {CGA, CGAC1},           {CGA, CGAC2},
         {CGA, CGAC3},        {CGA, CGAHI},        {EGA, EGALO},           {EGA, EGAHI},
         {VGA, VGALO},        {VGA, VGAMED},       {MCGA, MCGAC1},         {MCGA, MCGAMED},
         {MCGA, MCGAHI},      {EGA64, EGA64LO},    {EGA64, EGA64HI},       {EGAMONO, EGAMONOHI},
         {IBM8514, IBM8514LO}, {IBM8514, IBM8514HI}, {HERCMONO, HERCMONOHI}, {ATT400, ATT400C2},
         {ATT400, ATT400MED}, {ATT400, ATT400HI},  {PC3270, PC3270HI},     {VGA, VGAHI}}};
    // Values 0 to 199 pick a pair from the table, 200 to 249 read two arbitrary numbers, and 250
    // to 255 keep the VGA and VGAHI defaults. A selector of 50, for example, gives entry 50 % 24 =
    // 2, which is CGA with CGAC1.
    const std::uint8_t selector = in.byte();
    int driver = VGA;
    int mode = VGAHI;
    if (selector < 200) {
        const auto& m = known[selector % known.size()];
        driver = m[0];
        mode = m[1];
    } else if (selector < 250) {
        driver = in.any_int();
        mode = in.any_int();
    }
    // One byte decides for both pointers, so at most one of them is null in a call. The other 254
    // values pass both.
    const std::uint8_t pointers = in.byte();
    const char* path = in.text();
    initgraph(pointers == 1 ? nullptr : &driver, pointers == 2 ? nullptr : &mode, path);
}

// A rectangle of at most 766 x 511 pixels anywhere near the 16-bit range,
// corners in either order, stored by getimage; null at times.
std::vector<unsigned char> image_from(FuzzInput& in, int (&corners)[4])
{
    corners[0] = in.any_int16();
    corners[1] = in.any_int16();
    // The byte is centred on 128, so the second corner can lie on either side of the first: 0
    // moves it by -384, 128 by nothing and 255 by 381. The next line does the same with steps of
    // 2, from -256 to 254.
    corners[2] = corners[0] + (static_cast<int>(in.byte()) - 128) * 3;
    corners[3] = corners[1] + (static_cast<int>(in.byte()) - 128) * 2;
    // The buffer is sized by imagesize for the same four corners that getimage gets next. Both
    // calls must keep the same corners and no change of graphics state may come between them, or
    // getimage could write past the end. A size of 0 leaves the vector empty, and its data() may
    // then be null.
    std::vector<unsigned char> image(imagesize(corners[0], corners[1], corners[2], corners[3]));
    getimage(corners[0], corners[1], corners[2], corners[3], image.data());
    return image;
}

// Mostly a viewport that fits the screen (the edges of the clip are where
// faults hide), sometimes any five numbers, which are mostly refused.
void set_viewport(FuzzInput& in)
{
    // A quarter of the byte values take the branch with arbitrary numbers, clip flag included.
    if (in.byte() < 64) {
        const auto a = in.ints<5>();
        setviewport(a[0], a[1], a[2], a[3], a[4]);
        return;
    }
    // The left edge ranges from 0 to 765 and the top from 0 to 510, in steps of 3 and 2.
    const int left = in.byte() * 3;
    const int top = in.byte() * 2;
    // Right and bottom are the first corner plus 0 to 510, so the corners are always in order
    // here, and an added 0 gives a viewport one pixel wide or high. The bytes 100, 50, 40 and 30
    // make the viewport 300, 100, 380, 160.
    const int right = left + in.byte() * 2;
    const int bottom = top + in.byte() * 2;
    // Clipping is on for 200 of the 256 byte values.
    setviewport(left, top, right, bottom, in.byte() < 200 ? 1 : 0);
}

// Each entry holds a function's name, the code that reads its arguments from the input and makes
// the call, and a kind. Results are cast to void: the calls are made for what they do inside the
// library, and no return value is checked here. An entry that reads more or fewer bytes than
// before changes the meaning of the rest of a stored input.
constexpr std::array graphics_call_table{
    // ---- Start and end
    Call{"initgraph", open_graphics, CallKind::query},
    Call{"closegraph", [](FuzzInput&) { closegraph(); }, CallKind::query},
    Call{"graphresult", [](FuzzInput&) { static_cast<void>(graphresult()); }, CallKind::query},
    Call{"grapherrormsg", [](FuzzInput& in) { static_cast<void>(grapherrormsg(in.any_int())); }, CallKind::query},
    // ---- Screen queries
    Call{"getmaxx", [](FuzzInput&) { static_cast<void>(getmaxx()); }, CallKind::query},
    Call{"getmaxy", [](FuzzInput&) { static_cast<void>(getmaxy()); }, CallKind::query},
    Call{"getmaxcolor", [](FuzzInput&) { static_cast<void>(getmaxcolor()); }, CallKind::query},
    Call{"getmaxmode", [](FuzzInput&) { static_cast<void>(getmaxmode()); }, CallKind::query},
    Call{"getaspectratio",
         [](FuzzInput& in) {
             int x = 0;
             int y = 0;
             // Taken in a statement of its own because C++ leaves the order in which arguments are
             // evaluated open. This way the first byte always decides about x and the second about
             // y.
             int* xp = maybe_null(in, x);
             getaspectratio(xp, maybe_null(in, y));
         },
         CallKind::query},
    Call{"setaspectratio",
         [](FuzzInput& in) {
             // The numbers are read into an array before the call, so which argument gets which
             // number does not depend on the order of argument evaluation. The other entries that
             // use ints rely on the same thing.
             const auto a = in.ints<2>();
             setaspectratio(a[0], a[1]);
         },
         CallKind::query},
    // ---- Viewport and clearing
    Call{"setviewport", set_viewport, CallKind::query},
    Call{"getviewsettings",
         [](FuzzInput& in) {
             viewporttype v{};
             getviewsettings(maybe_null(in, v));
         },
         CallKind::query},
    Call{"cleardevice", [](FuzzInput&) { cleardevice(); }, CallKind::query},
    Call{"clearviewport", [](FuzzInput&) { clearviewport(); }, CallKind::screen_draw},
    // ---- Colours and palette
    Call{"setcolor", [](FuzzInput& in) { setcolor(in.any_int()); }, CallKind::query},
    Call{"getcolor", [](FuzzInput&) { static_cast<void>(getcolor()); }, CallKind::query},
    Call{"setbkcolor", [](FuzzInput& in) { setbkcolor(in.any_int()); }, CallKind::query},
    Call{"getbkcolor", [](FuzzInput&) { static_cast<void>(getbkcolor()); }, CallKind::query},
    // Mostly an entry and an EGA colour near their ranges (0..15, 0..63),
    // whose edges are where faults hide; sometimes any two numbers.
    Call{"setpalette",
         [](FuzzInput& in) {
             if (in.byte() < 64) {
                 const auto a = in.ints<2>();
                 setpalette(a[0], a[1]);
                 return;
             }
             // Both ranges reach one step past each end: the entry runs from -1 to 16 and the
             // colour from -1 to 64. A first byte of 17 gives entry 16, just above the last.
             setpalette(in.byte() % 18 - 1, in.byte() % 66 - 1);
         },
         CallKind::query},
    Call{"getpalette",
         [](FuzzInput& in) {
             palettetype p{};
             getpalette(maybe_null(in, p));
         },
         CallKind::query},
    // ---- Fill and line styles
    Call{"setfillstyle",
         [](FuzzInput& in) {
             const auto a = in.ints<2>();
             setfillstyle(a[0], a[1]);
         },
         CallKind::query},
    Call{"setfillpattern",
         [](FuzzInput& in) {
             // The eight rows are read before the null choice is made, so this entry uses the same
             // bytes for them with or without a pattern.
             std::array<char, 8> rows{};
             for (char& r : rows)
                 r = static_cast<char>(in.byte());
             // maybe_null returns a pointer to the whole array, while setfillpattern takes a
             // pointer to char. Its result therefore serves only as a yes or no, and rows.data()
             // is what gets passed.
             const char* given = maybe_null(in, rows) == nullptr ? nullptr : rows.data();
             setfillpattern(given, in.any_int());
         },
         CallKind::query},
    Call{"getfillpattern",
         [](FuzzInput& in) {
             std::array<char, 8> rows{};
             getfillpattern(maybe_null(in, rows) == nullptr ? nullptr : rows.data());
         },
         CallKind::query},
    Call{"getfillsettings",
         [](FuzzInput& in) {
             fillsettingstype f{};
             getfillsettings(maybe_null(in, f));
         },
         CallKind::query},
    Call{"setlinestyle",
         [](FuzzInput& in) {
             const auto a = in.ints<3>();
             // The cast of a negative number to unsigned is well defined and wraps, so the pattern
             // argument can take values with high bits set.
             setlinestyle(a[0], static_cast<unsigned>(a[1]), a[2]);
         },
         CallKind::query},
    Call{"getlinesettings",
         [](FuzzInput& in) {
             linesettingstype l{};
             getlinesettings(maybe_null(in, l));
         },
         CallKind::query},
    // ---- Pixels, current position, lines
    Call{"putpixel",
         [](FuzzInput& in) {
             const auto a = in.ints<3>();
             putpixel(a[0], a[1], a[2]);
         },
         CallKind::screen_draw},
    Call{"getpixel",
         [](FuzzInput& in) {
             const auto a = in.ints<2>();
             static_cast<void>(getpixel(a[0], a[1]));
         },
         CallKind::query},
    Call{"moveto",
         [](FuzzInput& in) {
             const auto a = in.ints<2>();
             moveto(a[0], a[1]);
         },
         CallKind::query},
    Call{"moverel",
         [](FuzzInput& in) {
             const auto a = in.ints<2>();
             moverel(a[0], a[1]);
         },
         CallKind::query},
    Call{"getx", [](FuzzInput&) { static_cast<void>(getx()); }, CallKind::query},
    Call{"gety", [](FuzzInput&) { static_cast<void>(gety()); }, CallKind::query},
    Call{"line",
         [](FuzzInput& in) {
             const auto a = in.ints<4>();
             line(a[0], a[1], a[2], a[3]);
         },
         CallKind::screen_draw},
    Call{"lineto",
         [](FuzzInput& in) {
             const auto a = in.ints<2>();
             lineto(a[0], a[1]);
         },
         CallKind::screen_draw},
    Call{"linerel",
         [](FuzzInput& in) {
             const auto a = in.ints<2>();
             linerel(a[0], a[1]);
         },
         CallKind::screen_draw},
    Call{"rectangle",
         [](FuzzInput& in) {
             const auto a = in.ints<4>();
             rectangle(a[0], a[1], a[2], a[3]);
         },
         CallKind::screen_draw},
    Call{"drawpoly",
         [](FuzzInput& in) {
             const Points p = read_points(in);
             // The charge grows with the number of points. They are read before the budget is
             // asked, so a refused polygon still uses up its input and the calls after it read the
             // same bytes either way.
             if (budget().afford(p.count * work::line))
                 drawpoly(p.count, p.data());
         },
         CallKind::screen_draw},
    // ---- Filled shapes
    Call{"bar",
         [](FuzzInput& in) {
             const auto a = in.ints<4>();
             bar(a[0], a[1], a[2], a[3]);
         },
         CallKind::screen_draw},
    Call{"bar3d",
         [](FuzzInput& in) {
             const auto a = in.ints<6>();
             bar3d(a[0], a[1], a[2], a[3], a[4], a[5]);
         },
         CallKind::screen_draw},
    Call{"fillpoly",
         [](FuzzInput& in) {
             const Points p = read_points(in);
             // Charged more per point than drawpoly: one share for the filling and one for the
             // outline.
             if (budget().afford(p.count * (work::polygon_point + work::line)))
                 fillpoly(p.count, p.data());
         },
         CallKind::screen_draw},
    Call{"floodfill",
         [](FuzzInput& in) {
             const auto a = in.ints<3>();
             // A flat charge, because the three arguments do not tell how large the area to be
             // filled is.
             if (budget().afford(work::flood_fill))
                 floodfill(a[0], a[1], a[2]);
         },
         CallKind::screen_draw},
    // ---- Circles, arcs and ellipses
    Call{"circle",
         [](FuzzInput& in) {
             const auto a = in.ints<3>();
             circle(a[0], a[1], a[2]);
         },
         CallKind::screen_draw},
    Call{"arc",
         [](FuzzInput& in) {
             const auto a = in.ints<5>();
             arc(a[0], a[1], a[2], a[3], a[4]);
         },
         CallKind::screen_draw},
    Call{"ellipse",
         [](FuzzInput& in) {
             const auto a = in.ints<6>();
             ellipse(a[0], a[1], a[2], a[3], a[4], a[5]);
         },
         CallKind::screen_draw},
    Call{"fillellipse",
         [](FuzzInput& in) {
             const auto a = in.ints<4>();
             fillellipse(a[0], a[1], a[2], a[3]);
         },
         CallKind::screen_draw},
    Call{"sector",
         [](FuzzInput& in) {
             const auto a = in.ints<6>();
             sector(a[0], a[1], a[2], a[3], a[4], a[5]);
         },
         CallKind::screen_draw},
    Call{"pieslice",
         [](FuzzInput& in) {
             const auto a = in.ints<5>();
             pieslice(a[0], a[1], a[2], a[3], a[4]);
         },
         CallKind::screen_draw},
    Call{"getarccoords",
         [](FuzzInput& in) {
             arccoordstype a{};
             getarccoords(maybe_null(in, a));
         },
         CallKind::query},
    // ---- Text
    Call{"settextstyle",
         [](FuzzInput& in) {
             const auto a = in.ints<3>();
             settextstyle(a[0], a[1], a[2]);
         },
         CallKind::query},
    Call{"gettextsettings",
         [](FuzzInput& in) {
             textsettingstype t{};
             gettextsettings(maybe_null(in, t));
         },
         CallKind::query},
    Call{"settextjustify",
         [](FuzzInput& in) {
             const auto a = in.ints<2>();
             settextjustify(a[0], a[1]);
         },
         CallKind::query},
    Call{"setusercharsize",
         [](FuzzInput& in) {
             const auto a = in.ints<4>();
             setusercharsize(a[0], a[1], a[2], a[3]);
         },
         CallKind::query},
    Call{"textheight", [](FuzzInput& in) { static_cast<void>(textheight(in.text())); }, CallKind::query},
    Call{"textwidth", [](FuzzInput& in) { static_cast<void>(textwidth(in.text())); }, CallKind::query},
    Call{"outtextxy",
         [](FuzzInput& in) {
             const auto a = in.ints<2>();
             const char* text = in.text();
             // The text is read first, as its cost is worked out from the string itself. A refused
             // call has thus already used up its coordinates and text.
             if (budget().afford(text_work(text)))
                 outtextxy(a[0], a[1], text);
         },
         CallKind::screen_draw},
    Call{"outtext",
         [](FuzzInput& in) {
             const char* text = in.text();
             if (budget().afford(text_work(text)))
                 outtext(text);
         },
         CallKind::screen_draw},
    // ---- Pages
    Call{"setactivepage", [](FuzzInput& in) { setactivepage(static_cast<int>(in.byte() % 6) - 1); }, CallKind::query},
    Call{"setvisualpage", [](FuzzInput& in) { setvisualpage(static_cast<int>(in.byte() % 6) - 1); }, CallKind::query},
    Call{"getactivepage", [](FuzzInput&) { static_cast<void>(getactivepage()); }, CallKind::query},
    Call{"getvisualpage", [](FuzzInput&) { static_cast<void>(getvisualpage()); }, CallKind::query},
    // ---- Images and write modes
    Call{"imagesize",
         [](FuzzInput& in) {
             const auto a = in.ints<4>();
             static_cast<void>(imagesize(a[0], a[1], a[2], a[3]));
         },
         CallKind::query},
    Call{"getimage",
         [](FuzzInput& in) {
             int corners[4];
             // Here the budget is asked before image_from reads anything, so a refused call leaves
             // the input where it was.
             if (budget().afford(work::filled_item))
                 static_cast<void>(image_from(in, corners));
         },
         CallKind::query},
    Call{"putimage",
         [](FuzzInput& in) {
             int corners[4];
             // Two shares, since this entry handles the image twice: once to store it with
             // getimage and once to put it back.
             if (!budget().afford(2 * work::filled_item))
                 return;
             std::vector<unsigned char> image = image_from(in, corners);
             // Now and then a header byte changed, or no buffer at all.
             const std::uint8_t damage = in.byte();
             // The damage byte picks both the place and the bit: 21 flips bit 21 % 8 = 5 of byte
             // 21 % 16 = 5. The second modulo keeps the index inside an image shorter than 16
             // bytes, and the check for an empty image prevents a division by zero there.
             if (damage < 32 && !image.empty())
                 image[damage % 16 % image.size()] ^= static_cast<unsigned char>(1u << (damage % 8));
             // Each coordinate has its own byte to choose between a 16-bit and an arbitrary
             // number, so the two kinds also occur mixed.
             const int x = in.byte() < 128 ? in.any_int16() : in.any_int();
             const int y = in.byte() < 128 ? in.any_int16() : in.any_int();
             // Null is passed for the single damage value 32; higher values pass the image as it
             // was stored. The operation runs from -1 to 6, so it also takes numbers on both sides
             // of the put operations.
             putimage(x, y, damage == 32 ? nullptr : image.data(), static_cast<int>(in.byte() % 8) - 1);
         },
         CallKind::screen_draw},
    Call{"setwritemode", [](FuzzInput& in) { setwritemode(static_cast<int>(in.byte() % 4) - 1); }, CallKind::query},
    // ---- Time and console
    Call{"delay", [](FuzzInput& in) { delay(in.byte() < 8 ? 1U : 0U); }, CallKind::query},
    Call{"getch", [](FuzzInput&) { static_cast<void>(getch()); }, CallKind::query},
    Call{"kbhit", [](FuzzInput&) { static_cast<void>(kbhit()); }, CallKind::query},
    // ---- Palettes as the hardware had them
    Call{"setallpalette",
         [](FuzzInput& in) {
             palettetype p{};
             // Any size from 0 to 255, chosen without regard to how many colours the array holds,
             // so the size and the array may disagree.
             p.size = in.byte();
             for (signed char& c : p.colors)
                 c = static_cast<signed char>(in.byte() < 64 ? -1 : in.byte() % 66 - 1);
             setallpalette(maybe_null(in, p));
         },
         CallKind::query},
    Call{"getdefaultpalette", [](FuzzInput&) { static_cast<void>(getdefaultpalette()); }, CallKind::query},
    Call{"getpalettesize", [](FuzzInput&) { static_cast<void>(getpalettesize()); }, CallKind::query},
    Call{"setrgbpalette",
         [](FuzzInput& in) {
             // Most byte values lead to a second byte taken as it is, 0 to 255; 32 of them lead to
             // an arbitrary number instead.
             const int colornum = in.byte() < 32 ? in.any_int() : in.byte();
             const auto rgb = in.ints<3>();
             setrgbpalette(colornum, rgb[0], rgb[1], rgb[2]);
         },
         CallKind::query},
    // ---- Mode control and queries
    Call{"detectgraph",
         [](FuzzInput& in) {
             int driver = 0;
             int mode = 0;
             detectgraph(maybe_null(in, driver), maybe_null(in, mode));
         },
         CallKind::query},
    Call{"getgraphmode", [](FuzzInput&) { static_cast<void>(getgraphmode()); }, CallKind::query},
    Call{"setgraphmode",
         [](FuzzInput& in) { setgraphmode(in.byte() < 32 ? in.any_int() : in.byte() % 7 - 1); }, CallKind::query},
    Call{"graphdefaults", [](FuzzInput&) { graphdefaults(); }, CallKind::query},
    Call{"restorecrtmode", [](FuzzInput&) { restorecrtmode(); }, CallKind::query},
    Call{"getdrivername", [](FuzzInput&) { static_cast<void>(getdrivername()); }, CallKind::query},
    Call{"getmodename",
         [](FuzzInput& in) { static_cast<void>(getmodename(in.byte() < 32 ? in.any_int() : in.byte() % 8 - 1)); },
         CallKind::query},
    Call{"getmoderange",
         [](FuzzInput& in) {
             int lowest = 0;
             int highest = 0;
             // Most driver numbers lie between -1 and 11, one step past each end of the BGI
             // drivers, which run from DETECT at 0 to PC3270 at 10.
             getmoderange(in.byte() < 32 ? in.any_int() : in.byte() % 13 - 1, maybe_null(in, lowest),
                          maybe_null(in, highest));
         },
         CallKind::query},
    Call{"setgraphbufsize",
         [](FuzzInput& in) { static_cast<void>(setgraphbufsize(static_cast<unsigned>(in.byte()) * 64U)); },
         CallKind::query},
    // ---- Drivers and fonts linked in
    Call{"registerbgidriver",
         [](FuzzInput& in) {
             // Besides two drivers the list holds a font and a null pointer, so the call is also
             // made with an object of the wrong kind and with none. The objects are only handed
             // over as pointers here, not called.
             static constexpr std::array<void (*)(void), 4> objects{EGAVGA_driver, CGA_driver_far, triplex_font,
                                                                    nullptr};
             static_cast<void>(registerbgidriver(objects[in.byte() % objects.size()]));
         },
         CallKind::query},
    Call{"registerbgifont",
         [](FuzzInput& in) {
             // The mirror image of the driver list: two fonts, one driver and a null pointer. With
             // four items, each is picked by 64 of the 256 byte values.
             static constexpr std::array<void (*)(void), 4> objects{gothic_font, bold_font_far, Herc_driver, nullptr};
             static_cast<void>(registerbgifont(objects[in.byte() % objects.size()]));
         },
         CallKind::query},
    Call{"installuserdriver", [](FuzzInput& in) { static_cast<void>(installuserdriver(in.text(), nullptr)); },
         CallKind::query},
    Call{"installuserfont", [](FuzzInput& in) { static_cast<void>(installuserfont(in.text())); }, CallKind::query},
};

} // namespace

// The span refers to the table without copying it. That stays valid for the whole run because the
// table has static storage, and this function is the way to reach it from outside, as the table's
// own name is local to this source file.
std::span<const Call> graphics_calls() { return graphics_call_table; }

} // namespace plotshow::fuzz
