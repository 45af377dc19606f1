// The write mode of the line family (line, lineto, linerel, rectangle,
// drawpoly and the bar3d outline). In copy mode the lines are drawn as
// ever. In exclusive-or mode each pixel a call covers is exclusive-ored
// with the drawing colour once, so the same call made twice gives the
// screen back. One line covers no pixel twice and is combined with the
// screen as it is walked. A call of several lines, whose edges share
// pixels (a rectangle's corners, a polyline's vertices, crossings), first
// draws them all into a scratch page of marks; then, edge by edge, the
// marked pixels around each edge are applied to the screen and cleared,
// so a pixel two edges share changes once.
#pragma once

#include <utility>

#include "graphics_state.h"
#include "lines.h"

namespace plotshow::platform {

// Gives the marks the screen's size, unless they have it already; false
// when there is no memory for them. setwritemode calls it, so drawing
// allocates only after the screen changed size under exclusive-or mode.
bool size_marks(GraphicsState& s);

// start_marking swaps the (zero) marks in for the screen, so the pen
// paints marks, or gives grError and false when they cannot be had;
// stop_marking swaps the screen back.
bool start_marking(GraphicsState& s);
void stop_marking(GraphicsState& s);

// Exclusive-ors the colour into the marked pixels of the screen around the
// edge (x1, y1)-(x2, y2) (viewport-relative; one pixel of margin for thick
// lines, cut to the clip) and clears those marks.
void apply_marks(GraphicsState& s, long long x1, long long y1, long long x2, long long y2, int color);

// One line through draw(pen) in the write mode in force.
template <typename Draw>
void draw_line_in_write_mode(GraphicsState& s, Draw&& draw)
{
    LinePen pen = current_pen(s);
    pen.exclusive_or = s.write_mode == WriteMode::exclusive_or;
    std::forward<Draw>(draw)(pen);
}

// An outline of several lines through draw(pen) in the write mode in
// force; each_edge(visit) calls visit(x1, y1, x2, y2) for every line that
// draw draws, and is called only in exclusive-or mode.
template <typename Draw, typename EachEdge>
void draw_outline_in_write_mode(GraphicsState& s, Draw&& draw, EachEdge&& each_edge)
{
    LinePen pen = current_pen(s);
    if (s.write_mode == WriteMode::copy) {
        std::forward<Draw>(draw)(pen);
        return;
    }
    const int color = pen.color;
    pen.color = 0xFF;
    if (!start_marking(s))
        return;
    std::forward<Draw>(draw)(pen);
    stop_marking(s);
    std::forward<EachEdge>(each_edge)(
        [&](long long x1, long long y1, long long x2, long long y2) { apply_marks(s, x1, y1, x2, y2, color); });
}

} // namespace plotshow::platform
