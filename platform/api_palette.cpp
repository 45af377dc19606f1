// The public palette functions: the background, the palette entries and
// the RGB registers, as the display hardware of each mode had them.

#include <graphics.h>

#include <array>
#include <exception>
#include <span>

#include "api_support.h"
#include "graphics_state.h"
#include "internal/failed_calls.h"
#include "palette.h"
#include "rgb_colours.h"
#include "trace.h"

using namespace plotshow::platform;

namespace {

bool valid_entry(const GraphicsState& s, int colornum, int value)
{
    return colornum >= 0 && colornum < palette_entries(*s.mode) && value >= 0 && value <= largest_entry_value(*s.mode);
}

// Puts value into entry colornum (both already checked). In 256-colour
// modes the first 16 colours take the EGA colour's RGB directly, so
// setpalette keeps its meaning there.
void put_entry(GraphicsState& s, int colornum, int value)
{
    const auto index = static_cast<std::size_t>(colornum);
    s.palette.entries[index] = static_cast<std::uint8_t>(value);
    if (s.mode->palette_kind == PaletteKind::direct256)
        s.palette.registers[index] = ega_colour(static_cast<unsigned>(value));
}

// The record a palettetype gives the trace: size, then its entries.
std::span<const long long> palette_fields(const palettetype& p, std::array<long long, 17>& fields)
{
    const std::size_t size = p.size < 16 ? p.size : 16;
    fields[0] = p.size;
    for (std::size_t i = 0; i < size; ++i)
        fields[i + 1] = p.colors[i];
    return {fields.data(), size + 1};
}

} // namespace

extern "C" void setbkcolor(int color)
try {
    TraceLine trace("setbkcolor");
    trace.arg(color);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    // RGB pixels have no palette behind them: the colour is what
    // cleardevice, clearviewport and the clear bits of fill patterns paint
    // from now on, and no pixel changes.
    if (s.rgb_pixels) {
        s.background_pixel = rgb_pixel_of_value(color);
        s.palette.background = color;
        return;
    }
    if (color < 0 || color > 15) {
        s.result = grError;
        return;
    }
    // Entry 0 takes the value that shows standard colour `color` by default:
    // the colour itself on the 2- and 4-colour adapters, its EGA colour on
    // EGA and VGA.
    const int value = s.mode->palette_kind == PaletteKind::standard ? color
                                                                   : default_ega_entries[static_cast<std::size_t>(color)];
    put_entry(s, 0, value);
    s.palette.background = color;
} catch (const std::exception&) {
    failed_call();
}

extern "C" int getbkcolor(void)
try {
    TraceLine trace("getbkcolor");
    const int v = state().palette.background;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" void setpalette(int colornum, int color)
try {
    TraceLine trace("setpalette");
    trace.arg(colornum).arg(color);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    if (!valid_entry(s, colornum, color)) {
        s.result = grError;
        return;
    }
    put_entry(s, colornum, color);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void setallpalette(const struct palettetype* palette)
try {
    TraceLine trace("setallpalette");
    std::array<long long, 17> fields{};
    if (palette != nullptr)
        trace.arg_record(palette_fields(*palette, fields));
    else
        trace.arg_string(nullptr);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    if (palette == nullptr) {
        s.result = grError;
        return;
    }
    // All entries are checked before any changes, so a refused record
    // leaves the palette as it was.
    const int count = palette->size < palette_entries(*s.mode) ? palette->size : palette_entries(*s.mode);
    for (int i = 0; i < count; ++i) {
        const int v = palette->colors[i];
        if (v != -1 && !valid_entry(s, i, v)) {
            s.result = grError;
            return;
        }
    }
    for (int i = 0; i < count; ++i)
        if (palette->colors[i] != -1)
            put_entry(s, i, palette->colors[i]);
} catch (const std::exception&) {
    failed_call();
}

extern "C" void getpalette(struct palettetype* palette)
try {
    TraceLine trace("getpalette");
    const GraphicsState& s = state();
    palettetype p{};
    p.size = static_cast<unsigned char>(palette_entries(*s.mode));
    for (std::size_t i = 0; i < p.size; ++i)
        p.colors[i] = static_cast<signed char>(s.palette.entries[i]);
    if (palette != nullptr)
        *palette = p;
    std::array<long long, 17> fields{};
    trace.result_record(palette_fields(p, fields));
} catch (const std::exception&) {
    failed_call();
}

extern "C" struct palettetype* getdefaultpalette(void)
try {
    TraceLine trace("getdefaultpalette");
    palettetype& p = state().palette.defaults;
    std::array<long long, 17> fields{};
    trace.result_record(palette_fields(p, fields));
    return &p;
} catch (const std::exception&) {
    // Without a session there are no defaults to point to.
    return failed_call<palettetype*>(nullptr);
}

extern "C" int getpalettesize(void)
try {
    TraceLine trace("getpalettesize");
    const int v = state().mode->colors;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(0);
}

extern "C" void setrgbpalette(int colornum, int red, int green, int blue)
try {
    TraceLine trace("setrgbpalette");
    trace.arg(colornum).arg(red).arg(green).arg(blue);
    GraphicsState& s = state();
    if (!drawing_open(s))
        return;
    const PaletteKind kind = s.mode->palette_kind;
    if (kind != PaletteKind::vga && kind != PaletteKind::direct256)
        return; // the other adapters have no RGB registers
    if (colornum < 0 || colornum > 255) {
        s.result = grError;
        return;
    }
    // A register holds the top 6 bits of each component's low byte.
    auto six_bits = [](int v) { return static_cast<std::uint8_t>((static_cast<unsigned>(v) & 0xFFU) >> 2); };
    s.palette.registers[static_cast<std::size_t>(colornum)] = Rgb6{six_bits(red), six_bits(green), six_bits(blue)};
} catch (const std::exception&) {
    failed_call();
}
