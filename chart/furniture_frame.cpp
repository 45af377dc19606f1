// Backgrounds, border and title bar of the current window, drawn in
// screen coordinates.
#include <graphics.h>

#include <exception>

#include "failed_calls.h"
#include "pixels.h"
#include "window.h"

using namespace plotshow::chart;

extern "C" void clear_window(void)
try {
    const ChartWindow& w = current();
    setfillstyle(w.window_pattern, w.window_color);
    setcolor(w.window_color);
    bar(screen_pixel(w.left), screen_pixel(w.top), screen_pixel(w.right), screen_pixel(w.bottom));
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

extern "C" void clear_plot_area(void)
try {
    const ChartWindow& w = current();
    setfillstyle(w.plot_pattern, w.plot_color);
    setcolor(w.plot_color);
    bar(screen_pixel(w.plot_left), screen_pixel(w.plot_top), screen_pixel(w.plot_right), screen_pixel(w.plot_bottom));
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// The border takes whatever line style is in force; the library leaves it
// solid and one pixel wide between its operations.
extern "C" void draw_border(void)
try {
    const ChartWindow& w = current();
    if (w.border_style <= 0)
        return;
    setcolor(w.frame_color);
    rectangle(screen_pixel(w.left), screen_pixel(w.top), screen_pixel(w.right), screen_pixel(w.bottom));
    if (w.border_style == 2)
        rectangle(pixel_add(w.left, 2), pixel_add(w.top, 2), pixel_add(w.right, -2), pixel_add(w.bottom, -2));
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}

// The bar is a plain fill in the frame colour, so it paints over the top
// of a border drawn before it and the two join into one frame.
extern "C" void draw_title(const char* text)
try {
    if (text == nullptr)
        return;
    const ChartWindow& w = current();
    const int centre_x = pixel_middle(w.left, w.right);
    setfillstyle(SOLID_FILL, w.frame_color);
    setcolor(w.frame_color);
    settextstyle(w.title_font, HORIZ_DIR, w.title_size);
    const int bar_height = pixel_add(textheight(text), 4);
    bar(screen_pixel(w.left), screen_pixel(w.top), screen_pixel(w.right), pixel_add(w.top, bar_height));
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setcolor(w.title_color);
    outtextxy(centre_x, pixel_add(w.top, 2), text);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
