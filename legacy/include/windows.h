/* windows.h: the few calls and types of the desktop's own interface that
 * programs of the window dialect use beside graphics.h. In a legacy build
 * graphics.h brings them in by itself.
 *
 * Waiting goes through the graphics interface's delay, so a run without a
 * window keeps its own clock; the keys are those of our own window (none
 * is ever held without one); there is no speaker.
 */
#ifndef PLOTSHOW_WINDOWS_H
#define PLOTSHOW_WINDOWS_H

#include <graphics_colors.h> /* PLOTSHOW_COLOR_BYTE */

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Types ------------------------------------------------------------ */
typedef int BOOL;              /* TRUE or FALSE */
typedef unsigned char BYTE;    /* 8 bits */
typedef unsigned short WORD;   /* 16 bits */
typedef unsigned long DWORD;   /* at least 32 bits; printed with %lu */
typedef short SHORT;           /* 16 bits, signed */
typedef unsigned int UINT;     /* unsigned */
typedef DWORD COLORREF;        /* a colour made by RGB */
typedef long LONG;             /* signed; printed with %ld */
typedef unsigned char boolean; /* TRUE or FALSE */
typedef const char *LPCSTR;    /* text */
typedef void *HMODULE;         /* a module: always null here */
typedef struct plotshow_desktop_window *HWND; /* a window: the desktop, the console or a graphics window */
typedef struct tagPOINT {
    LONG x, y; /* desktop pixels, or client pixels after ScreenToClient */
} POINT, *LPPOINT;
typedef struct tagRECT {
    LONG left, top;     /* the top-left corner */
    LONG right, bottom; /* one past the bottom-right corner */
} RECT, *LPRECT;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* The desktop's colour value: red in bits 0..7, green 8..15, blue 16..23
 * (graphics.h's COLOR adds the mark that makes a drawing colour of it).
 * The components may be of any arithmetic type: each is cut to its whole
 * part and its low 8 bits, as COLOR's are. */
#define RGB(r, g, b)                                                                                      \
    ((COLORREF)(((DWORD)PLOTSHOW_COLOR_BYTE(r)) | ((DWORD)PLOTSHOW_COLOR_BYTE(g) << 8) |                 \
                ((DWORD)PLOTSHOW_COLOR_BYTE(b) << 16)))
#define TEXT(text) text /* text as it is: no wide characters here */

/* ---- Key codes (GetAsyncKeyState) ------------------------------------- */
/* Digits and capital letters are their ASCII codes: '0'..'9', 'A'..'Z'. */
#define VK_LBUTTON 0x01  /* left mouse button */
#define VK_RBUTTON 0x02  /* right mouse button */
#define VK_MBUTTON 0x04  /* middle mouse button */
#define VK_BACK 0x08     /* Backspace */
#define VK_TAB 0x09      /* Tab */
#define VK_RETURN 0x0D   /* Enter, either one */
#define VK_SHIFT 0x10    /* either Shift */
#define VK_CONTROL 0x11  /* either Ctrl */
#define VK_MENU 0x12     /* either Alt */
#define VK_ESCAPE 0x1B   /* Escape */
#define VK_SPACE 0x20    /* space bar */
#define VK_PRIOR 0x21    /* Page Up */
#define VK_NEXT 0x22     /* Page Down */
#define VK_END 0x23      /* End */
#define VK_HOME 0x24     /* Home */
#define VK_LEFT 0x25     /* arrow left */
#define VK_UP 0x26       /* arrow up */
#define VK_RIGHT 0x27    /* arrow right */
#define VK_DOWN 0x28     /* arrow down */
#define VK_INSERT 0x2D   /* Insert */
#define VK_DELETE 0x2E   /* Delete */
#define VK_F1 0x70       /* F1..F12 are 0x70..0x7B */
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_LSHIFT 0xA0   /* left Shift only */
#define VK_RSHIFT 0xA1   /* right Shift only */
#define VK_LCONTROL 0xA2 /* left Ctrl only */
#define VK_RCONTROL 0xA3 /* right Ctrl only */

/* ---- System metrics --------------------------------------------------- */
#define SM_CXSCREEN 0 /* desktop width in pixels */
#define SM_CYSCREEN 1 /* desktop height in pixels */

/* ---- ShowWindow and PlaySound ---------------------------------------- */
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_MAXIMIZE 3
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SND_SYNC 0x0000     /* returns when the sound has played */
#define SND_ASYNC 0x0001    /* returns at once */
#define SND_NODEFAULT 0x0002 /* no default sound when the file is missing */
#define SND_LOOP 0x0008     /* plays again and again */
#define SND_NOSTOP 0x0010   /* leaves a sound already playing */
#define SND_FILENAME 0x00020000 /* the name is a file's */
#define SND_PURGE 0x0040    /* stops the sounds playing */

/* ---- Calls ------------------------------------------------------------ */
void Sleep(DWORD milliseconds);          /* as delay: headless the program's clock passes at once */
SHORT GetAsyncKeyState(int virtual_key); /* bit 0x8000 (negative) while held, bit 1 when pressed since the last call */
BOOL Beep(DWORD frequency, DWORD milliseconds); /* silent; waits the duration as delay; TRUE */
int GetSystemMetrics(int index);         /* SM_CXSCREEN, SM_CYSCREEN: the desktop's size; 0 for other indexes */
BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags); /* silent: no speaker; TRUE */
#define PlaySound PlaySoundA

/* ---- Windows ------------------------------------------------------------ */
/* The only windows are the desktop, the console (the terminal the program
 * runs in) and the graphics windows; a call on a handle of none of them
 * fails as on the desktop (FALSE, or a null handle). */
HWND GetDesktopWindow(void);                  /* the desktop */
HWND GetConsoleWindow(void);                  /* the console */
HWND GetForegroundWindow(void);               /* the current graphics window; the console when none is open */
HWND FindWindowA(LPCSTR class_name, LPCSTR title); /* class "ConsoleWindowClass": the console; else a graphics window by its title; null */
#define FindWindow FindWindowA
BOOL GetWindowRect(HWND window, RECT *rect);  /* desktop pixels; the desktop's size; FALSE for the console */
BOOL GetClientRect(HWND window, RECT *rect);  /* 0, 0 and the screen's size; FALSE for the console */
BOOL GetCursorPos(POINT *point);              /* the pointer in desktop pixels */
BOOL ScreenToClient(HWND window, POINT *point); /* desktop pixels to the window's screen pixels */
BOOL ShowWindow(HWND window, int command);    /* changes nothing here; FALSE */
BOOL AllocConsole(void);                      /* FALSE: the program has its console already */

#ifdef __cplusplus
}
#endif

#endif /* PLOTSHOW_WINDOWS_H */
