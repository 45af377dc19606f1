/* graphics_colors.h: the sixteen standard colours, shared by graphics.h
 * and the console header of the legacy build. Valid C and C++. */
#ifndef PLOTSHOW_GRAPHICS_COLORS_H
#define PLOTSHOW_GRAPHICS_COLORS_H

enum COLORS {
    BLACK = 0,         /* 000000 */
    BLUE = 1,          /* 0000AA */
    GREEN = 2,         /* 00AA00 */
    CYAN = 3,          /* 00AAAA */
    RED = 4,           /* AA0000 */
    MAGENTA = 5,       /* AA00AA */
    BROWN = 6,         /* AA5500 */
    LIGHTGRAY = 7,     /* AAAAAA */
    DARKGRAY = 8,      /* 555555 */
    LIGHTBLUE = 9,     /* 5555FF */
    LIGHTGREEN = 10,   /* 55FF55 */
    LIGHTCYAN = 11,    /* 55FFFF */
    LIGHTRED = 12,     /* FF5555 */
    LIGHTMAGENTA = 13, /* FF55FF */
    YELLOW = 14,       /* FFFF55 */
    WHITE = 15         /* FFFFFF */
};

#endif /* PLOTSHOW_GRAPHICS_COLORS_H */
