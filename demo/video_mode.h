// The demonstration's command-line argument: its decimal conversion and
// the table from video mode numbers to graphics drivers and modes.
#pragma once

namespace plotshow::demo {

struct VideoMode {
    int number; // video mode number on the command line
    int driver; // graphics driver and mode that draw it
    int mode;
};

// Decimal conversion as the standard library's text-to-int does it:
// leading white space, an optional sign, then digits up to the first
// non-digit; no digits give 0. A value beyond int saturates instead of
// overflowing. text must be a zero-terminated string.
int decimal_to_int(const char* text);

// The table entry for a video mode number, or null when it is not one of
// the six the program accepts.
const VideoMode* find_video_mode(int number);

} // namespace plotshow::demo
