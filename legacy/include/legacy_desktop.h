/* legacy_desktop.h: what the desktop dialect's graphics.h brought with it,
 * included by graphics.h in a legacy build of that dialect: the desktop's
 * windows.h, the VGAMAX mode and, in C++, the standard string and stream
 * headers (the legacy prelude includes them) and the stream output bgiout,
 * outstream and outstreamxy. Not for direct use. */
#ifndef PLOTSHOW_LEGACY_DESKTOP_H
#define PLOTSHOW_LEGACY_DESKTOP_H

#include <windows.h>

/* ---- A window of the desktop's size ------------------------------------- */
#define VGAMAX 3 /* initgraph with VGA and VGAMAX: a window of the desktop's size */
#ifdef __cplusplus
extern "C" {
#endif
/* initgraph, with VGAMAX opening initwindow(getmaxwidth(), getmaxheight()). */
void plotshow_legacy_initgraph(int *graphdriver, int *graphmode, const char *pathtodriver);
#ifdef __cplusplus
}
#endif
#define initgraph(graphdriver, graphmode, pathtodriver) plotshow_legacy_initgraph((graphdriver), (graphmode), (pathtodriver))

/* ---- Stream output -------------------------------------------------------- */
#ifdef __cplusplus
#include <sstream>
extern std::ostringstream bgiout; /* text written here is drawn by outstream or outstreamxy */
/* Draws the stream's text at the current position as outtext does, each
 * line below the one before from the same column, then empties the stream. */
void outstream(std::ostringstream &out = bgiout);
/* As outstream, from (x, y) as outtextxy does; the current position stays. */
void outstreamxy(int x, int y, std::ostringstream &out = bgiout);
#endif

#endif /* PLOTSHOW_LEGACY_DESKTOP_H */
