// The desktop dialect's stream output: bgiout, outstream, outstreamxy, and
// initgraph's VGAMAX, a window of the desktop's size.
#define PLOTSHOW_LEGACY_DESKTOP_NAMES 1
#include <graphics.h>
#undef initgraph

#include <sstream>
#include <string>

#include "replaceable.h"
#include "trace.h"

using plotshow::platform::TraceLine;

std::ostringstream bgiout;

namespace {

// Draws each line of the text from (x, y) down, at the text height apart,
// and gives the position after the last line's end.
void draw_lines(const std::string& text, int x, int y, int& end_x, int& end_y)
{
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type stop = text.find('\n', start);
        const std::string line = text.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
        moveto(x, y);
        outtext(line.c_str());
        if (stop == std::string::npos)
            break;
        y += textheight("H");
        start = stop + 1;
    }
    end_x = getx();
    end_y = gety();
}

void empty(std::ostringstream& out)
{
    out.str(std::string());
    out.clear();
}

} // namespace

void outstream(std::ostringstream& out)
{
    TraceLine trace("outstream");
    const std::string text = out.str();
    trace.arg_string(text.c_str());
    int end_x = 0;
    int end_y = 0;
    draw_lines(text, getx(), gety(), end_x, end_y);
    moveto(end_x, end_y);
    empty(out);
}

void outstreamxy(int x, int y, std::ostringstream& out)
{
    TraceLine trace("outstreamxy");
    const std::string text = out.str();
    trace.arg(x).arg(y).arg_string(text.c_str());
    const int before_x = getx();
    const int before_y = gety();
    int end_x = 0;
    int end_y = 0;
    draw_lines(text, x, y, end_x, end_y);
    moveto(before_x, before_y);
    empty(out);
}

extern "C" void plotshow_legacy_initgraph(int* graphdriver, int* graphmode, const char* pathtodriver)
{
    if (graphdriver != nullptr && graphmode != nullptr && *graphdriver == VGA && *graphmode == VGAMAX) {
        initwindow(getmaxwidth(), getmaxheight());
        return;
    }
    initgraph(graphdriver, graphmode, pathtodriver);
}
