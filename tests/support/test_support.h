// Helpers shared by the tests: a graphics session on the null device,
// trace capture, and pixel access to the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plotshow::testing {

// Opens graphics on the null device for the life of the object.
class GraphicsSession {
public:
    explicit GraphicsSession(int driver = 9, int mode = 2);
    ~GraphicsSession();
    GraphicsSession(const GraphicsSession&) = delete;
    GraphicsSession& operator=(const GraphicsSession&) = delete;
};

// Captures the trace lines of the calls made while it lives.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    // The lines captured since construction or the last take.
    std::vector<std::string> take();
};

// Colour number of a screen pixel (absolute coordinates); 255 outside.
unsigned screen_pixel(int x, int y);

// The whole screen's colour numbers, row by row.
std::vector<std::uint8_t> screen_copy();

// Screen size in pixels.
int screen_width();
int screen_height();

// Fills the whole screen with one colour number, bypassing styles.
void fill_screen(int color);

// Number of pixels of the screen with colour c.
long count_pixels(int color);

// A rectangle of the screen as text, one character per pixel: '.' for
// colour 0, '0'..'9' and 'a'..'f' otherwise. For readable failures.
std::string screen_text(int left, int top, int right, int bottom);

} // namespace plotshow::testing
