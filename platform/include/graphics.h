/* graphics.h: the graphics interface that plotshow draws through.
 *
 * A software rasteriser into an indexed-colour framebuffer, with the
 * interface's own numbers for drivers, modes, colours, patterns, line
 * styles, fonts and error codes. Valid C and C++.
 *
 * Coordinates are pixels, origin top-left, y down, relative to the
 * viewport in force. Angles are whole degrees counter-clockwise from
 * 3 o'clock. Nothing is drawn before initgraph succeeds or after
 * closegraph; no argument can make a call write outside the screen.
 */
#ifndef PLOTSHOW_GRAPHICS_H
#define PLOTSHOW_GRAPHICS_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Colours -------------------------------------------------------- */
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
#define MAXCOLORS 15 /* highest colour number of a 16-colour palette */

/* ---- Fill patterns (8 x 8, aligned to the screen) ------------------ */
enum fill_patterns {
    EMPTY_FILL = 0,      /* background colour */
    SOLID_FILL = 1,      /* fill colour */
    LINE_FILL = 2,       /* --- thick horizontal lines */
    LTSLASH_FILL = 3,    /* /// thin */
    SLASH_FILL = 4,      /* /// thick */
    BKSLASH_FILL = 5,    /* \\\ thick */
    LTBKSLASH_FILL = 6,  /* \\\ thin */
    HATCH_FILL = 7,      /* light hatch */
    XHATCH_FILL = 8,     /* cross-hatch */
    INTERLEAVE_FILL = 9, /* interleaving lines */
    WIDE_DOT_FILL = 10,  /* widely spaced dots */
    CLOSE_DOT_FILL = 11, /* closely spaced dots */
    USER_FILL = 12       /* pattern given to setfillpattern */
};

/* ---- Line styles and widths ----------------------------------------- */
enum line_styles {
    SOLID_LINE = 0,  /* 0xFFFF */
    DOTTED_LINE = 1, /* 0xCCCC */
    CENTER_LINE = 2, /* 0xFC78 */
    DASHED_LINE = 3, /* 0xF8F8 */
    USERBIT_LINE = 4 /* the pattern given to setlinestyle */
};
enum line_widths {
    NORM_WIDTH = 1, /* one pixel */
    THICK_WIDTH = 3 /* three pixels across the minor axis */
};

/* ---- Fonts, directions, justification ------------------------------- */
enum font_names {
    DEFAULT_FONT = 0,     /* 8 x 8 bitmap */
    TRIPLEX_FONT = 1,     /* stroked fonts from here on */
    SMALL_FONT = 2,       /* simplex at a third of the scale */
    SANS_SERIF_FONT = 3,  /* sans serif */
    GOTHIC_FONT = 4,      /* gothic */
    SCRIPT_FONT = 5,      /* script */
    SIMPLEX_FONT = 6,     /* simplex */
    TRIPLEX_SCR_FONT = 7, /* triplex script */
    COMPLEX_FONT = 8,     /* complex serif */
    EUROPEAN_FONT = 9,    /* serif italic */
    BOLD_FONT = 10        /* bold serif */
};
#define HORIZ_DIR 0 /* left to right */
#define VERT_DIR 1  /* bottom to top, turned 90 degrees counter-clockwise */
#define USER_CHAR_SIZE 0 /* settextstyle size that uses setusercharsize */
enum text_just {
    LEFT_TEXT = 0,   /* horizontal: box starts at x */
    CENTER_TEXT = 1, /* either: box centred on the point */
    RIGHT_TEXT = 2,  /* horizontal: box ends on column x */
    BOTTOM_TEXT = 0, /* vertical: box's bottom row is y */
    TOP_TEXT = 2     /* vertical: box's top row is y */
};

/* ---- Drivers and modes ---------------------------------------------- */
enum graphics_drivers {
    DETECT = 0, /* chooses VGA, VGAHI */
    CGA = 1,      /* modes CGAC0..CGAHI */
    MCGA = 2,     /* not provided: initgraph gives grInvalidDriver */
    EGA = 3,      /* modes EGALO, EGAHI */
    EGA64 = 4,    /* not provided */
    EGAMONO = 5,  /* not provided */
    IBM8514 = 6,  /* not provided */
    HERCMONO = 7, /* not provided */
    ATT400 = 8,   /* not provided */
    VGA = 9,      /* modes VGALO, VGAMED, VGAHI */
    PC3270 = 10   /* not provided */
};
enum graphics_modes {
    CGAC0 = 0,  /* 320 x 200, 4 colours, palette 0 */
    CGAC1 = 1,  /* 320 x 200, 4 colours, palette 1 */
    CGAC2 = 2,  /* 320 x 200, 4 colours, palette 2 */
    CGAC3 = 3,  /* 320 x 200, 4 colours, palette 3 */
    CGAHI = 4,  /* 640 x 200, 2 colours */
    EGALO = 0,  /* 640 x 200, 16 colours */
    EGAHI = 1,  /* 640 x 350, 16 colours */
    VGALO = 0,  /* 640 x 200, 16 colours */
    VGAMED = 1, /* 640 x 350, 16 colours */
    VGAHI = 2   /* 640 x 480, 16 colours */
};

/* ---- Error codes (graphresult) -------------------------------------- */
enum graphics_errors {
    grOk = 0,               /* no error */
    grNoInitGraph = -1,     /* drawing while graphics is closed */
    grNotDetected = -2,     /* the output device cannot open */
    grFileNotFound = -3,    /* never reported: nothing is loaded from files */
    grInvalidDriver = -4,   /* unknown driver */
    grNoLoadMem = -5,       /* never reported */
    grNoScanMem = -6,       /* fillpoly found no memory; nothing drawn */
    grNoFloodMem = -7,      /* floodfill found no memory; nothing drawn */
    grFontNotFound = -8,    /* never reported: the fonts are built in */
    grNoFontMem = -9,       /* never reported */
    grInvalidMode = -10,    /* mode unknown to the driver */
    grError = -11,          /* an argument was refused; nothing changed */
    grIOerror = -12,        /* never reported */
    grInvalidFont = -13,    /* never reported */
    grInvalidFontNum = -14, /* unknown font number */
    grInvalidVersion = -18  /* never reported */
};

/* ---- Records filled by the queries ---------------------------------- */
struct arccoordstype {
    int x, y;           /* centre */
    int xstart, ystart; /* point at the start angle */
    int xend, yend;     /* point at the end angle */
};
struct viewporttype {
    int left, top, right, bottom; /* screen pixels, inclusive */
    int clip;                     /* non-zero: drawing is cut at the edges */
};
struct linesettingstype {
    int linestyle;     /* SOLID_LINE .. USERBIT_LINE */
    unsigned upattern; /* 16 bits, top bit = first pixel */
    int thickness;     /* NORM_WIDTH or THICK_WIDTH */
};
struct fillsettingstype {
    int pattern; /* EMPTY_FILL .. USER_FILL */
    int color;   /* fill colour */
};
struct textsettingstype {
    int font;      /* DEFAULT_FONT .. BOLD_FONT */
    int direction; /* HORIZ_DIR or VERT_DIR */
    int charsize;  /* 1 .. 10, or 0 for the user size */
    int horiz;     /* LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT */
    int vert;      /* BOTTOM_TEXT, CENTER_TEXT, TOP_TEXT */
};
struct palettetype {
    unsigned char size;          /* number of entries in use */
    signed char colors[MAXCOLORS + 1]; /* standard colour shown for each number */
};

/* ---- Start and end -------------------------------------------------- */
void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver); /* opens the device; path is accepted, never read */
void closegraph(void);                       /* last snapshot, device closed; harmless twice */
int graphresult(void);                       /* last error code, then reset to grOk */
const char *grapherrormsg(int errorcode);    /* short text for an error code */

/* ---- Screen queries ------------------------------------------------- */
int getmaxx(void);     /* largest column (639 at 640 x 480) */
int getmaxy(void);     /* largest row (479 at 640 x 480) */
int getmaxcolor(void); /* largest colour number (15, 3 or 1) */
int getmaxmode(void);  /* largest mode number of the driver in use */
void getaspectratio(int *xasp, int *yasp); /* pixel aspect; yasp is 10000 */
void setaspectratio(int xasp, int yasp);   /* changes the aspect used by circles */

/* ---- Viewport and clearing ------------------------------------------ */
void setviewport(int left, int top, int right, int bottom, int clip); /* screen pixels; moves CP to (0, 0) */
void getviewsettings(struct viewporttype *viewport); /* the viewport in force */
void cleardevice(void);   /* whole screen to colour 0, CP to (0, 0) */
void clearviewport(void); /* viewport to colour 0, CP to (0, 0) */

/* ---- Colours and palette -------------------------------------------- */
void setcolor(int color);   /* colour of lines, outlines and text */
int getcolor(void);         /* the drawing colour */
void setbkcolor(int color); /* standard colour shown for colour number 0 */
int getbkcolor(void);       /* the background's standard colour */
void setpalette(int colornum, int color);     /* colour number shown as standard colour 0..15 */
void getpalette(struct palettetype *palette); /* the palette in force */

/* ---- Fill and line styles ------------------------------------------- */
void setfillstyle(int pattern, int color);               /* EMPTY_FILL .. CLOSE_DOT_FILL */
void setfillpattern(const char *upattern, int color);    /* 8 row bytes, top bit leftmost; USER_FILL */
void getfillpattern(char *pattern);                      /* the 8 row bytes of the user pattern */
void getfillsettings(struct fillsettingstype *fillinfo); /* the fill style in force */
void setlinestyle(int linestyle, unsigned upattern, int thickness); /* upattern read for USERBIT_LINE only */
void getlinesettings(struct linesettingstype *lineinfo); /* the line style in force */

/* ---- Pixels, current position, lines -------------------------------- */
void putpixel(int x, int y, int color); /* one pixel, viewport-relative */
unsigned getpixel(int x, int y);        /* colour number; 0 outside the screen */
void moveto(int x, int y);              /* CP to (x, y) */
void moverel(int dx, int dy);           /* CP moved by (dx, dy) */
int getx(void);                         /* CP column, viewport-relative */
int gety(void);                         /* CP row, viewport-relative */
void line(int x1, int y1, int x2, int y2); /* both ends drawn; CP unchanged */
void lineto(int x, int y);              /* from CP to (x, y); CP moves there */
void linerel(int dx, int dy);           /* from CP by (dx, dy); CP moves there */
void rectangle(int left, int top, int right, int bottom); /* outline: top, right, bottom, left edges */
void drawpoly(int numpoints, const int *polypoints);      /* numpoints - 1 lines through x, y pairs */

/* ---- Filled shapes -------------------------------------------------- */
void bar(int left, int top, int right, int bottom);  /* inclusive rectangle, fill style, no outline */
void bar3d(int left, int top, int right, int bottom, int depth, int topflag); /* bar, outline, side and top edges */
void fillpoly(int numpoints, const int *polypoints); /* even-odd interior, then the closed outline */
void floodfill(int x, int y, int border);            /* 4-connected region not of colour border */

/* ---- Circles, arcs and ellipses ------------------------------------- */
void circle(int x, int y, int radius); /* vertical radius corrected by the aspect */
void arc(int x, int y, int stangle, int endangle, int radius); /* part of that circle, degrees */
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius); /* part of an ellipse, radii as given */
void fillellipse(int x, int y, int xradius, int yradius); /* filled, then outlined */
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius); /* filled elliptical slice */
void pieslice(int x, int y, int stangle, int endangle, int radius); /* sector of the aspect-corrected circle */
void getarccoords(struct arccoordstype *arccoords); /* centre and ends of the last arc */

/* ---- Text ----------------------------------------------------------- */
void settextstyle(int font, int direction, int charsize); /* font 0..10, size 1..10 or 0 */
void gettextsettings(struct textsettingstype *texttypeinfo); /* text style and justification in force */
void settextjustify(int horiz, int vert);                 /* LEFT/CENTER/RIGHT, BOTTOM/CENTER/TOP */
void setusercharsize(int multx, int divx, int multy, int divy); /* scale of stroked fonts at size 0 */
int textheight(const char *textstring); /* pixels, in the current style */
int textwidth(const char *textstring);  /* pixels, in the current style */
void outtextxy(int x, int y, const char *textstring); /* justified at (x, y); CP unchanged */
void outtext(const char *textstring); /* at CP; moves CP when horizontal and left-justified */

/* ---- Pages ---------------------------------------------------------- */
void setactivepage(int page);  /* page drawing goes to: 0..3 at 640 x 200 in 16 colours, else 0..1 */
void setvisualpage(int page);  /* page the window and the snapshots show */
int getactivepage(void);       /* page drawing goes to */
int getvisualpage(void);       /* page shown */

/* ---- Images and write modes ----------------------------------------- */
enum putimage_ops {
    COPY_PUT = 0, /* image pixel replaces screen pixel */
    XOR_PUT = 1,  /* exclusive or: putting it twice restores the screen */
    OR_PUT = 2,   /* inclusive or */
    AND_PUT = 3,  /* and */
    NOT_PUT = 4   /* inverse of the image pixel replaces screen pixel */
};
unsigned imagesize(int left, int top, int right, int bottom); /* bytes of getimage's buffer; (unsigned)-1 if too big */
void getimage(int left, int top, int right, int bottom, void *bitmap); /* stores the rectangle; off-screen pixels 0 */
void putimage(int left, int top, const void *bitmap, int op); /* draws it at (left, top), clipped, by op */
void setwritemode(int mode); /* COPY_PUT or XOR_PUT for line, lineto, linerel, rectangle, drawpoly, bar3d outline */

/* ---- Time and console ----------------------------------------------- */
void delay(unsigned milliseconds); /* waits; a window is redrawn meanwhile */
int getch(void);                   /* one key, no echo, waiting; -1 at end of input */
int kbhit(void);                   /* non-zero when a key is waiting; never blocks */

#ifdef __cplusplus
}
#endif

#endif /* PLOTSHOW_GRAPHICS_H */
