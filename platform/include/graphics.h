/* graphics.h: the graphics interface that plotshow draws through.
 *
 * A software rasteriser into an indexed-colour framebuffer (or, for the
 * window dialect's initwindow, one of RGB pixels), with the interface's
 * own numbers for drivers, modes, colours, patterns, line styles, fonts
 * and error codes. Valid C and C++.
 *
 * On initgraph screens pixels hold colour numbers; each number shows through the palette as
 * the display hardware had it: on EGA and VGA, 16 palette entries holding
 * EGA colours 0..63 (on VGA through 256 RGB registers), on the 2- and
 * 4-colour adapters entries holding the 16 standard colours, and in the
 * 256-colour modes one RGB register per number. A palette change shows at
 * once on every pixel of that number.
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

/* ---- Colours ------------------------------------------------------- */
#include "graphics_colors.h"
#define MAXCOLORS 15 /* highest entry of struct palettetype */

/* The 64 EGA colours are 6 bits rgbRGB: a capital bit adds AA to its
 * component, a small bit 55. These are the values of the default
 * palette, the standard 16 in order. */
enum EGA_COLORS {
    EGA_BLACK = 0,
    EGA_BLUE = 1,
    EGA_GREEN = 2,
    EGA_CYAN = 3,
    EGA_RED = 4,
    EGA_MAGENTA = 5,
    EGA_BROWN = 20,
    EGA_LIGHTGRAY = 7,
    EGA_DARKGRAY = 56,
    EGA_LIGHTBLUE = 57,
    EGA_LIGHTGREEN = 58,
    EGA_LIGHTCYAN = 59,
    EGA_LIGHTRED = 60,
    EGA_LIGHTMAGENTA = 61,
    EGA_YELLOW = 62,
    EGA_WHITE = 63
};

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
    CURRENT_DRIVER = -1, /* the driver in use (getmoderange) */
    DETECT = 0,   /* chooses VGA, VGAHI */
    CGA = 1,      /* modes CGAC0..CGAHI */
    MCGA = 2,     /* modes MCGAC0..MCGAHI */
    EGA = 3,      /* modes EGALO, EGAHI */
    EGA64 = 4,    /* modes EGA64LO, EGA64HI */
    EGAMONO = 5,  /* mode EGAMONOHI */
    IBM8514 = 6,  /* modes IBM8514LO, IBM8514HI */
    HERCMONO = 7, /* mode HERCMONOHI */
    ATT400 = 8,   /* modes ATT400C0..ATT400HI */
    VGA = 9,      /* modes VGALO, VGAMED, VGAHI */
    PC3270 = 10   /* mode PC3270HI */
};
enum graphics_modes {
    CGAC0 = 0,      /* 320 x 200, 4 colours, palette 0: light green, light red, yellow */
    CGAC1 = 1,      /* 320 x 200, 4 colours, palette 1: light cyan, light magenta, white */
    CGAC2 = 2,      /* 320 x 200, 4 colours, palette 2: green, red, brown */
    CGAC3 = 3,      /* 320 x 200, 4 colours, palette 3: cyan, magenta, light grey */
    CGAHI = 4,      /* 640 x 200, 2 colours */
    MCGAC0 = 0,     /* 320 x 200, 4 colours, palette 0 */
    MCGAC1 = 1,     /* 320 x 200, 4 colours, palette 1 */
    MCGAC2 = 2,     /* 320 x 200, 4 colours, palette 2 */
    MCGAC3 = 3,     /* 320 x 200, 4 colours, palette 3 */
    MCGAMED = 4,    /* 640 x 200, 2 colours */
    MCGAHI = 5,     /* 640 x 480, 2 colours */
    EGALO = 0,      /* 640 x 200, 16 colours */
    EGAHI = 1,      /* 640 x 350, 16 colours */
    EGA64LO = 0,    /* 640 x 200, 16 colours */
    EGA64HI = 1,    /* 640 x 350, 4 colours: black, light cyan, light magenta, white */
    EGAMONOHI = 3,  /* 640 x 350, 2 colours */
    IBM8514LO = 0,  /* 640 x 480, 256 colours */
    IBM8514HI = 1,  /* 1024 x 768, 256 colours */
    HERCMONOHI = 0, /* 720 x 348, 2 colours */
    ATT400C0 = 0,   /* 320 x 200, 4 colours, palette 0 */
    ATT400C1 = 1,   /* 320 x 200, 4 colours, palette 1 */
    ATT400C2 = 2,   /* 320 x 200, 4 colours, palette 2 */
    ATT400C3 = 3,   /* 320 x 200, 4 colours, palette 3 */
    ATT400MED = 4,  /* 640 x 200, 2 colours */
    ATT400HI = 5,   /* 640 x 400, 2 colours */
    VGALO = 0,      /* 640 x 200, 16 colours */
    VGAMED = 1,     /* 640 x 350, 16 colours */
    VGAHI = 2,      /* 640 x 480, 16 colours */
    PC3270HI = 0    /* 720 x 350, 2 colours */
};

/* ---- Error codes (graphresult) -------------------------------------- */
enum graphics_errors {
    grOk = 0,               /* no error */
    grNoInitGraph = -1,     /* drawing while graphics is closed */
    grNotDetected = -2,     /* the output device cannot open */
    grFileNotFound = -3,    /* readimagefile: the file cannot be opened or read */
    grInvalidDriver = -4,   /* unknown driver */
    grNoLoadMem = -5,       /* no memory: initgraph's _graphgetmem buffer, a screen's pages, image files, any call */
    grNoScanMem = -6,       /* fillpoly found no memory; nothing drawn */
    grNoFloodMem = -7,      /* floodfill found no memory; nothing drawn */
    grFontNotFound = -8,    /* installuserfont: not a built-in font's file name */
    grNoFontMem = -9,       /* never reported */
    grInvalidMode = -10,    /* mode unknown to the driver */
    grError = -11,          /* an argument was refused; nothing changed */
    grIOerror = -12,        /* writeimagefile: the file cannot be written */
    grInvalidFont = -13,    /* registerbgifont: not a linked-in font object */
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
    signed char colors[MAXCOLORS + 1]; /* entry of each colour number: EGA colour 0..63 (standard colour 0..15 in 2- and 4-colour modes) */
};

/* ---- Start and end -------------------------------------------------- */
void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver); /* opens the device; path is accepted, never read */
void closegraph(void);                       /* last snapshot, device closed; harmless twice; every window of the thread */
int graphresult(void);                       /* last error code, then reset to grOk */
char *grapherrormsg(int errorcode);          /* short text for an error code */

/* ---- Mode control ---------------------------------------------------- */
void detectgraph(int *graphdriver, int *graphmode); /* gives VGA, VGAHI */
int getgraphmode(void);          /* the mode in use */
void setgraphmode(int mode);     /* other mode of the driver in use: screen cleared, graphdefaults */
void graphdefaults(void);        /* viewport, CP, palette, colours and styles as after initgraph */
void restorecrtmode(void);       /* back to the text console; nothing drawn until setgraphmode */
char *getdrivername(void);       /* name of the driver in use, such as "EGAVGA" */
char *getmodename(int modenumber); /* text of a mode of the driver in use, such as "640 x 480 VGAHI" */
void getmoderange(int graphdriver, int *lomode, int *himode); /* modes of a driver or CURRENT_DRIVER; -1, -1 if unknown */
unsigned setgraphbufsize(unsigned bufsize); /* size initgraph takes next; returns the old size (4096 at first) */
void *_graphgetmem(unsigned size);          /* the library's allocator; a program may define its own */
void _graphfreemem(void *ptr, unsigned size); /* gives back what _graphgetmem gave */

/* ---- Drivers and fonts linked in ------------------------------------ */
/* Every driver and font is built in: these accept the objects and names
 * old programs pass and never open a file. */
int registerbgidriver(void (*driver)(void));    /* driver number of a driver object below; else grInvalidDriver */
int registerfarbgidriver(void (*driver)(void)); /* the same */
int registerbgifont(void (*font)(void));        /* font number of a font object below; else grInvalidFont */
int registerfarbgifont(void (*font)(void));     /* the same */
int installuserdriver(const char *name, int (*detect)(void)); /* driver number; the built-in one for a built-in driver's name */
int installuserfont(const char *name);          /* font number of a built-in font's file name ("TRIP.CHR"); else grFontNotFound */
void EGAVGA_driver(void);
void CGA_driver(void);
void Herc_driver(void);
void ATT_driver(void);
void PC3270_driver(void);
void IBM8514_driver(void);
void EGAVGA_driver_far(void);
void CGA_driver_far(void);
void Herc_driver_far(void);
void ATT_driver_far(void);
void PC3270_driver_far(void);
void IBM8514_driver_far(void);
void triplex_font(void);
void small_font(void);
void sansserif_font(void);
void gothic_font(void);
void script_font(void);
void simplex_font(void);
void triplex_script_font(void);
void complex_font(void);
void european_font(void);
void bold_font(void);
void triplex_font_far(void);
void small_font_far(void);
void sansserif_font_far(void);
void gothic_font_far(void);
void script_font_far(void);
void simplex_font_far(void);
void triplex_script_font_far(void);
void complex_font_far(void);
void european_font_far(void);
void bold_font_far(void);

/* ---- Screen queries ------------------------------------------------- */
int getmaxx(void);     /* largest column (639 at 640 x 480) */
int getmaxy(void);     /* largest row (479 at 640 x 480) */
int getmaxcolor(void); /* largest colour number (255, 15, 3 or 1) */
int getmaxmode(void);  /* largest mode number of the driver in use */
void getaspectratio(int *xasp, int *yasp); /* pixel aspect; yasp is 10000 */
void setaspectratio(int xasp, int yasp);   /* changes the aspect used by circles */

/* ---- Viewport and clearing ------------------------------------------ */
void setviewport(int left, int top, int right, int bottom, int clip); /* screen pixels; moves CP to (0, 0) */
void getviewsettings(struct viewporttype *viewport); /* the viewport in force */
void cleardevice(void);   /* whole screen to colour 0 (initwindow: the background colour), CP to (0, 0) */
void clearviewport(void); /* viewport to colour 0 (initwindow: the background colour), CP to (0, 0) */

/* ---- Colours and palette -------------------------------------------- */
void setcolor(int color);   /* colour of lines, outlines and text */
int getcolor(void);         /* the drawing colour */
void setbkcolor(int color); /* colour number 0 shows standard colour 0..15; initwindow: what clearing paints */
int getbkcolor(void);       /* the colour setbkcolor was given */
void setpalette(int colornum, int color);     /* entry colornum holds EGA colour 0..63 (standard colour 0..15 in 2- and 4-colour modes) */
void setallpalette(const struct palettetype *palette); /* every entry not -1, as setpalette */
void getpalette(struct palettetype *palette); /* the entries in force */
struct palettetype *getdefaultpalette(void);  /* the mode's default entries */
int getpalettesize(void);                     /* entries of the mode: 2, 4, 16, or 256 colours */
void setrgbpalette(int colornum, int red, int green, int blue); /* VGA register or 256-colour mode colour; top 6 bits of 0..255 */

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
void swapbuffers(void);        /* the active page is shown, drawing goes to the page that was shown */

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

/* ---- Keys ----------------------------------------------------------- */
/* getch gives 13 for Enter, 8 Backspace, 27 Escape, 9 Tab; a key without a
 * character code gives 0, then one of these scan codes on the next call. */
enum key_scan_codes {
    KEY_HOME = 71,
    KEY_UP = 72,
    KEY_PGUP = 73,
    KEY_LEFT = 75,
    KEY_RIGHT = 77,
    KEY_END = 79,
    KEY_DOWN = 80,
    KEY_PGDN = 81,
    KEY_INSERT = 82,
    KEY_DELETE = 83,
    KEY_F1 = 59, /* F1..F10 are 59..68 */
    KEY_F2 = 60,
    KEY_F3 = 61,
    KEY_F4 = 62,
    KEY_F5 = 63,
    KEY_F6 = 64,
    KEY_F7 = 65,
    KEY_F8 = 66,
    KEY_F9 = 67,
    KEY_F10 = 68
};

/* ---- Mouse (window dialect) ----------------------------------------- */
/* Positions are screen pixels. A window keeps the last 64 events of each
 * kind; without a window no click ever comes and the pointer rests at
 * (0, 0). The second press of a double click comes as the double click. */
#define WM_MOUSEMOVE 0x200     /* the pointer moved */
#define WM_LBUTTONDOWN 0x201   /* left button pressed */
#define WM_LBUTTONUP 0x202     /* left button released */
#define WM_LBUTTONDBLCLK 0x203 /* left button pressed again: a double click */
#define WM_RBUTTONDOWN 0x204   /* right button pressed */
#define WM_RBUTTONUP 0x205     /* right button released */
#define WM_RBUTTONDBLCLK 0x206 /* right button double click */
#define WM_MBUTTONDOWN 0x207   /* middle button pressed */
#define WM_MBUTTONUP 0x208     /* middle button released */
#define WM_MBUTTONDBLCLK 0x209 /* middle button double click */
int ismouseclick(int kind);    /* non-zero when an event of the kind waits; never blocks */
void plotshow_getmouseclick(int kind, int *x, int *y); /* takes the oldest event of the kind; -1, -1 if none */
void clearmouseclick(int kind); /* forgets the waiting events of the kind */
int mousex(void);              /* pointer column */
int mousey(void);              /* pointer row */
void registermousehandler(int kind, void (*handler)(int x, int y)); /* called at each event of the kind, from our own calls; null: none */

/* ---- Image files --------------------------------------------------- */
/* readimagefile draws a BMP, PNG, JPEG or GIF file (told by its content)
 * scaled, nearest pixel, into the rectangle, viewport-relative and clipped;
 * a right or bottom of INT_MAX stands for the image's own width or height.
 * writeimagefile writes the rectangle of the shown page, in screen
 * coordinates cut to the screen, as a 24-bit BMP, or as PNG when the name
 * ends in .png in any case. A missing file gives grFileNotFound, a damaged
 * one or one beyond 16384 pixels a side or 64 Mi pixels grError, a failed
 * write grIOerror. Both take the name alone or with all four corners: in
 * C++ through default arguments, in C through the macros below. */
#define PLOTSHOW_WHOLE_IMAGE ((int)(~0u >> 1)) /* INT_MAX: the whole image or screen */
#ifdef __cplusplus
void readimagefile(const char *filename, int left = 0, int top = 0, int right = PLOTSHOW_WHOLE_IMAGE,
                   int bottom = PLOTSHOW_WHOLE_IMAGE); /* draws the file scaled into the rectangle */
void writeimagefile(const char *filename, int left = 0, int top = 0, int right = PLOTSHOW_WHOLE_IMAGE,
                    int bottom = PLOTSHOW_WHOLE_IMAGE); /* writes the screen rectangle to the file */
#else
void readimagefile(const char *filename, int left, int top, int right, int bottom); /* draws the file scaled into the rectangle */
void writeimagefile(const char *filename, int left, int top, int right, int bottom); /* writes the screen rectangle to the file */
/* The sixth argument picks the form: the name alone, or the name and four
 * corners; any other count names an undeclared function and fails. */
#define PLOTSHOW_SIXTH_ARGUMENT_(a, b, c, d, e, f, ...) f
#define PLOTSHOW_IMAGE_FILE_NAME_ONLY_(call, name) call(name, 0, 0, PLOTSHOW_WHOLE_IMAGE, PLOTSHOW_WHOLE_IMAGE)
#define PLOTSHOW_IMAGE_FILE_CORNERS_(call, name, left, top, right, bottom) call(name, left, top, right, bottom)
#define PLOTSHOW_IMAGE_FILE_CALL_(call, ...)                                                                   \
    PLOTSHOW_SIXTH_ARGUMENT_(__VA_ARGS__, PLOTSHOW_IMAGE_FILE_CORNERS_, image_file_call_needs_1_or_5_arguments,   \
                             image_file_call_needs_1_or_5_arguments, image_file_call_needs_1_or_5_arguments,    \
                             PLOTSHOW_IMAGE_FILE_NAME_ONLY_, ~)(call, __VA_ARGS__)
#define readimagefile(...) PLOTSHOW_IMAGE_FILE_CALL_(readimagefile, __VA_ARGS__)
#define writeimagefile(...) PLOTSHOW_IMAGE_FILE_CALL_(writeimagefile, __VA_ARGS__)
#endif

/* ---- The window dialect -------------------------------------------- */
/* initwindow opens a screen of any size whose pixels hold RGB colours.
 * There a colour argument 0..15 is the standard colour, a COLOR value its
 * RGB, any other value is taken modulo 16; getpixel gives COLOR values
 * (a pixel drawn in RED reads COLOR(0xAA, 0, 0)). On initgraph screens a
 * COLOR value becomes the nearest colour of the palette in force. */
/* COLOR's components are 0..255, of any arithmetic type: each is cut to
 * its whole part and its low 8 bits (COLOR(255, 127.9, 0.4) is
 * COLOR(255, 127, 0)), and each is evaluated once. */
#define COLOR(r, g, b) (0x03000000 | PLOTSHOW_COLOR_BYTE(r) | PLOTSHOW_COLOR_BYTE(g) << 8 | PLOTSHOW_COLOR_BYTE(b) << 16)
#define IS_RGB_COLOR(c) ((((c) >> 24) & 0xFF) == 0x03)   /* a COLOR value */
#define IS_BGI_COLOR(c) ((c) >= 0 && (c) <= 15)          /* a standard colour number */
/* The standard colours' components are 0x55 times 0..3: two bits a colour
 * number in each of these words, colour 0 in the lowest bits. */
#define PLOTSHOW_STANDARD_COMPONENT(c, word) ((int)((((unsigned long)(word)) >> (2 * ((c) & 15))) & 3UL) * 0x55)
#define RED_VALUE(c) (IS_RGB_COLOR(c) ? (int)((c) & 0xFF) : PLOTSHOW_STANDARD_COMPONENT(c, 0xFF55AA00UL))         /* 0..255 */
#define GREEN_VALUE(c) (IS_RGB_COLOR(c) ? (int)(((c) >> 8) & 0xFF) : PLOTSHOW_STANDARD_COMPONENT(c, 0xF5F590A0UL)) /* 0..255 */
#define BLUE_VALUE(c) (IS_RGB_COLOR(c) ? (int)(((c) >> 16) & 0xFF) : PLOTSHOW_STANDARD_COMPONENT(c, 0xDDDD8888UL)) /* 0..255 */

#ifdef __cplusplus
int initwindow(int width, int height, const char *title = "", int left = 0, int top = 0, int dbflag = 0,
               int closeflag = 1); /* 1 x 1 .. 4096 x 4096; gives the window id (1 for the first), or -1 and grError (grNoLoadMem: no memory) */
#else
int initwindow(int width, int height, const char *title, int left, int top, int dbflag, int closeflag);
/* In C initwindow takes 2 to 7 arguments, the rest as in C++. */
#define PLOTSHOW_INITWINDOW_PICK(a, b, c, d, e, f, g, call, ...) call
#define PLOTSHOW_INITWINDOW_2(w, h) (initwindow)(w, h, "", 0, 0, 0, 1)
#define PLOTSHOW_INITWINDOW_3(w, h, t) (initwindow)(w, h, t, 0, 0, 0, 1)
#define PLOTSHOW_INITWINDOW_4(w, h, t, l) (initwindow)(w, h, t, l, 0, 0, 1)
#define PLOTSHOW_INITWINDOW_5(w, h, t, l, tp) (initwindow)(w, h, t, l, tp, 0, 1)
#define PLOTSHOW_INITWINDOW_6(w, h, t, l, tp, db) (initwindow)(w, h, t, l, tp, db, 1)
#define PLOTSHOW_INITWINDOW_7(w, h, t, l, tp, db, cl) (initwindow)(w, h, t, l, tp, db, cl)
#define initwindow(...)                                                                                         \
    PLOTSHOW_INITWINDOW_PICK(__VA_ARGS__, PLOTSHOW_INITWINDOW_7, PLOTSHOW_INITWINDOW_6, PLOTSHOW_INITWINDOW_5, \
                             PLOTSHOW_INITWINDOW_4, PLOTSHOW_INITWINDOW_3, PLOTSHOW_INITWINDOW_2, unused)      \
    (__VA_ARGS__)
#endif
/* title: the window's (empty: the program's name); left, top: where the
 * window opens; dbflag non-zero: drawing goes to page 1 while page 0 is
 * shown; closeflag: accepted (closing the window always ends the program). */
/* Several windows: initwindow with a window open opens another, with a
 * whole graphics state of its own, and returns its id; the calling thread
 * draws on its current window. Every thread has its own windows (a thread
 * that opens graphics gets a session of its own) and chooses among them
 * only. closegraph() closes all of the thread's windows, closegraph(id)
 * one; in C closegraph takes no argument or one, as in C++. */
#define CURRENT_WINDOW (-1) /* closegraph: the current window */
#define ALL_WINDOWS (-2)    /* closegraph: every window of the thread */
void setcurrentwindow(int window); /* the thread draws on this window of its own; else grError */
int getcurrentwindow(void);        /* id of the window the thread draws on */
void plotshow_closegraph_window(int window); /* closegraph(id): one window, CURRENT_WINDOW or ALL_WINDOWS */
#ifdef __cplusplus
}
inline void closegraph(int window) { plotshow_closegraph_window(window); }
extern "C" {
#else
/* The last element of {ALL_WINDOWS, id} or of {ALL_WINDOWS}: the id when
 * one is given; sizeof evaluates nothing. */
#define PLOTSHOW_WINDOW_OR_ALL_(...)                                                                  \
    ((int[]){ALL_WINDOWS, __VA_ARGS__})[sizeof((int[]){ALL_WINDOWS, __VA_ARGS__}) / sizeof(int) - 1]
#define closegraph(...) plotshow_closegraph_window(PLOTSHOW_WINDOW_OR_ALL_(__VA_ARGS__))
#endif
int getmaxwidth(void);                   /* desktop width in pixels; 1920 without a display */
int getmaxheight(void);                  /* desktop height in pixels; 1080 without a display */
void setwindowtitle(const char *title);  /* the window's new title */
int plotshow_window_place(int window, int *left, int *top, int *width, int *height, const char **title); /* the thread's open window id or CURRENT_WINDOW: corner in desktop pixels, screen size in pixels, title; 1, or 0 filling nothing */

#ifdef __cplusplus
}
#endif

/* getmouseclick(kind, x, y) takes the variables themselves, in C as in C++. */
#ifdef __cplusplus
inline void getmouseclick(int kind, int &x, int &y) { plotshow_getmouseclick(kind, &x, &y); }
#else
#define getmouseclick(kind, x, y) plotshow_getmouseclick((kind), &(x), &(y))
#endif

/* A legacy build of the desktop dialect gets the desktop's calls and
 * types with graphics.h, as the desktop's own header brought them in. */
#ifdef PLOTSHOW_LEGACY_DESKTOP_NAMES
#include <legacy_desktop.h>
#endif

#endif /* PLOTSHOW_GRAPHICS_H */
