// The write mode of the line family (line, lineto, linerel, rectangle,
// drawpoly and the bar3d outline). In copy mode the lines are drawn as
// ever. In exclusive-or mode one call's lines are first drawn into a
// scratch page of marks, then every marked pixel is exclusive-ored with
// the drawing colour once: a pixel that two edges of one call share (a
// rectangle's corner, a polyline's vertex, a crossing) changes like any
// other, and the same call made twice gives the screen back.
#pragma once

#include <utility>

#include "graphics_state.h"
#include "lines.h"

namespace plotshow::platform {

// The screen rectangle an outline may touch, gathered from its points
// (viewport-relative); thick lines reach one pixel beyond them.
class OutlineBounds {
public:
    void add(long long x, long long y);
    // The rectangle cut to the clip; empty when no point was added.
    ClipRect within(const GraphicsState& s) const;

private:
    bool empty_ = true;
    long long x0_ = 0;
    long long y0_ = 0;
    long long x1_ = 0;
    long long y1_ = 0;
};

// Gives the marks the screen's size, unless they have it already; false
// when there is no memory for them. setwritemode calls it, so drawing
// allocates only after the screen changed size under exclusive-or mode.
bool size_marks(GraphicsState& s);

// Exclusive-or drawing: start_marking swaps the (zero) marks in for the
// screen, so the pen paints marks, or gives grError and false when they
// cannot be had; finish_marking swaps them back, applies the marks inside
// bounds to the screen and clears them.
bool start_marking(GraphicsState& s);
void finish_marking(GraphicsState& s, const ClipRect& bounds, int color);

// Draws an outline through draw(pen) in the write mode in force;
// gather(bounds) adds the outline's points, and is called only when
// exclusive-or needs them, so copy mode costs nothing more.
template <typename Draw, typename Gather>
void draw_in_write_mode(GraphicsState& s, Draw&& draw, Gather&& gather)
{
    LinePen pen = current_pen(s);
    if (s.write_mode == WriteMode::copy) {
        std::forward<Draw>(draw)(pen);
        return;
    }
    OutlineBounds bounds;
    std::forward<Gather>(gather)(bounds);
    const int color = pen.color;
    pen.color = 0xFF;
    if (!start_marking(s))
        return;
    std::forward<Draw>(draw)(pen);
    finish_marking(s, bounds.within(s), color);
}

} // namespace plotshow::platform
