// Text on a chart window: value labels at the tick walk, the two axis
// titles, and free text at a pixel or a world position.
#include <graphics.h>

#include <cstring>
#include <exception>

#include "failed_calls.h"
#include "number_labels.h"
#include "pixels.h"
#include "tick_walk.h"
#include "window.h"

using namespace plotshow::chart;

namespace {

// Room for any double in the label formats (up to 309 integer digits,
// sign, point and two decimals), so number labels are drawn whole.
constexpr std::size_t number_label_capacity = 400;

// Where each label of a walk stands, and its number format.
struct LabelAxis {
    int column_or_row; // the fixed coordinate: label row (x) or column (y)
    int justify_horizontal;
    int justify_vertical;
    LabelSign sign; // of the number labels
    bool along_x;
};

// Writes a label at every value of the walk: the value formatted, or the
// next of the caller's texts. A missing text array or a null entry leaves
// its position without a label; the entry is still used up.
void write_labels(const ChartWindow& w, const TickWalk& walk, const LabelAxis& axis, std::int16_t use_texts,
                  const char* const* texts)
{
    settextstyle(w.label_font, HORIZ_DIR, w.label_size);
    setcolor(w.label_color);
    settextjustify(axis.justify_horizontal, axis.justify_vertical);
    std::size_t text_index = 0;
    walk.for_each([&](double value) {
        const int position = axis.along_x ? map_x(w, value) : map_y(w, value);
        const int x = axis.along_x ? position : axis.column_or_row;
        const int y = axis.along_x ? axis.column_or_row : position;
        if (use_texts == 0) {
            char label[number_label_capacity];
            format_number_label(label, sizeof label, value, axis.sign);
            outtextxy(x, y, label);
            return;
        }
        const char* text = texts != nullptr ? texts[text_index] : nullptr;
        ++text_index;
        if (text != nullptr)
            outtextxy(x, y, text);
    });
}

} // namespace

// ---- Value labels ------------------------------------------------------

// x labels hang 5 rows under the plot area, centred on their ticks.
extern "C" void label_x_axis(std::int16_t use_texts, std::uint16_t every, const char* const* texts)
try {
    const ChartWindow& w = current();
    if (w.x_tick_style == 0 || every == 0)
        return;
    const LabelAxis axis{pixel_add(w.plot_bottom, 5), CENTER_TEXT, TOP_TEXT, LabelSign::always, true};
    write_labels(w, x_tick_walk(w, every), axis, use_texts, texts);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// y labels end 5 columns left of the plot area, centred on their ticks.
extern "C" void label_y_axis(std::int16_t use_texts, std::uint16_t every, const char* const* texts)
try {
    const ChartWindow& w = current();
    if (w.y_tick_style == 0 || every == 0)
        return;
    const LabelAxis axis{pixel_add(w.plot_left, -5), RIGHT_TEXT, CENTER_TEXT, LabelSign::when_negative, false};
    write_labels(w, y_tick_walk(w, every), axis, use_texts, texts);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// ---- Axis titles ---------------------------------------------------------

namespace {

void use_axis_title_style(const ChartWindow& w, int justify_horizontal, int justify_vertical)
{
    settextstyle(w.axis_title_font, HORIZ_DIR, w.axis_title_size);
    setcolor(w.axis_title_color);
    settextjustify(justify_horizontal, justify_vertical);
}

} // namespace

extern "C" void title_x_axis(const char* text, std::int16_t offset)
try {
    if (text == nullptr)
        return;
    const ChartWindow& w = current();
    use_axis_title_style(w, CENTER_TEXT, TOP_TEXT);
    const int x = pixel_middle(w.plot_left, w.plot_right);
    outtextxy(x, pixel_add(pixel_add(w.plot_bottom, offset), 5), text);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// One letter under another, right-aligned, one text height apart; the
// middle letter (or the gap between the two middle ones) sits on the plot
// area's middle row.
extern "C" void title_y_axis(const char* text, std::int16_t offset)
try {
    if (text == nullptr)
        return;
    const ChartWindow& w = current();
    use_axis_title_style(w, RIGHT_TEXT, CENTER_TEXT);
    const int letter_height = textheight("Q");
    const std::size_t letters_above = std::strlen(text) / 2;
    const int middle = pixel_middle(w.plot_top, w.plot_bottom);
    // The product is wanted modulo 65536 only, so both factors are cut to
    // 16 bits first and multiplied without overflow.
    const std::uint32_t rise =
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(letter_height)) * static_cast<std::uint16_t>(letters_above);
    int y = pixel_add(middle, -static_cast<int>(static_cast<std::uint16_t>(rise)));
    const int x = pixel_add(pixel_add(w.plot_left, -5), -offset);
    for (const char* c = text; *c != '\0'; ++c) {
        const char letter[2] = {*c, '\0'};
        outtextxy(x, y, letter);
        y = pixel_add(y, textheight(letter));
    }
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// ---- Free text -----------------------------------------------------------

// The position is handed on unchanged, relative to the viewport in force.
extern "C" void draw_text(std::int16_t x, std::int16_t y, std::int16_t font, std::int16_t color, std::int16_t size,
                          const char* text)
try {
    if (text == nullptr)
        return;
    settextstyle(font, HORIZ_DIR, size);
    setcolor(color);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(x, y, text);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void draw_text_at(double x, double y, std::int16_t font, std::int16_t color, std::int16_t size,
                             const char* text)
try {
    if (text == nullptr)
        return;
    const std::int16_t column = map_x(x);
    const std::int16_t row = map_y(y);
    draw_text(column, row, font, color, size, text);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
