// How the graphics of this process have fared, for a program that must
// tell its caller whether anything was shown. Not part of graphics.h, and
// not traced, so asking changes no trace.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// 1 while graphics is open (initgraph succeeded and closegraph has not run
// since), else 0.
int plotshow_graphics_open(void);

// How many snapshots the PNG device could not write in this process.
int plotshow_snapshot_failures(void);

#ifdef __cplusplus
}

namespace plotshow::platform {

// Counts one snapshot that could not be written; the PNG device calls it.
void note_snapshot_failure();

} // namespace plotshow::platform
#endif
