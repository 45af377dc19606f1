/* conio.h: the text console of the classic dialect.
 *
 * On a terminal the calls work through escape sequences; when standard
 * output is not a terminal they write the text alone and the cursor and
 * colour calls change nothing but the record that wherex, wherey and
 * gettextinfo report. The screen is 80 x 25, columns and rows from 1.
 * Only text written through these calls (putch, cputs, cprintf) takes the
 * text attribute and moves the cursor that wherex and wherey report.
 */
#ifndef PLOTSHOW_CONIO_H
#define PLOTSHOW_CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Colours -------------------------------------------------------- */
#include <graphics_colors.h>
#define BLINK 128 /* added to a text colour: blinking characters */

/* ---- Text modes (textmode) ------------------------------------------ */
enum text_modes {
    LASTMODE = -1, /* the mode before the last change */
    BW40 = 0,      /* 40 columns, grey */
    C40 = 1,       /* 40 columns, colour */
    BW80 = 2,      /* 80 columns, grey */
    C80 = 3,       /* 80 columns, colour */
    MONO = 7,      /* 80 columns, monochrome */
    C4350 = 64     /* 43 or 50 rows */
};

/* ---- What gettextinfo reports ---------------------------------------- */
struct text_info {
    unsigned char winleft, wintop;       /* 1, 1 */
    unsigned char winright, winbottom;   /* 80, 25 */
    unsigned char attribute;             /* colour in force: background << 4 | text */
    unsigned char normattr;              /* attribute at start: 7 */
    unsigned char currmode;              /* last mode given to textmode; C80 at start */
    unsigned char screenheight;          /* 25 */
    unsigned char screenwidth;           /* 80 */
    unsigned char curx, cury;            /* the cursor, from 1 */
};

/* ---- Keys (the same functions as in graphics.h) ---------------------- */
int getch(void);   /* one key, no echo, waiting; -1 at end of input */
int kbhit(void);   /* non-zero when a key is waiting; never blocks */
int getche(void);  /* as getch, then the key is echoed through putch */
int _getch(void);  /* getch */
int _getche(void); /* getche */
int _kbhit(void);  /* kbhit */
char *cgets(char *buffer); /* buffer[0] = most characters; reads a line with echo; length in buffer[1]; returns buffer + 2 */

/* ---- Output and cursor ---------------------------------------------- */
int putch(int c);                     /* one character in the text attribute; returns c */
int cputs(const char *text);          /* text in the text attribute; returns the last character written */
int cprintf(const char *format, ...); /* formatted as printf, then cputs; returns the characters written */
void clrscr(void);                    /* screen to the background colour, cursor to 1, 1 */
void clreol(void);                    /* from the cursor to the end of its row */
void gotoxy(int x, int y);            /* column 1..80, row 1..25; others are ignored */
int wherex(void);                     /* cursor column, 1..80 */
int wherey(void);                     /* cursor row, 1..25 */

/* ---- Colours of the text -------------------------------------------- */
void textcolor(int color);        /* 0..15, plus BLINK */
void textbackground(int color);   /* 0..7 */
void textattr(int attribute);     /* background << 4 | text, plus BLINK */
void highvideo(void);             /* bright text colour */
void lowvideo(void);              /* dim text colour */
void normvideo(void);             /* light grey on black */
void textmode(int mode);          /* BW40 .. C4350 or LASTMODE: normal colours, clear screen */
void gettextinfo(struct text_info *info); /* window, attribute, mode and cursor */

#ifdef __cplusplus
}
#endif

#endif /* PLOTSHOW_CONIO_H */
