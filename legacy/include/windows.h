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
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* The desktop's colour value: red in bits 0..7, green 8..15, blue 16..23
 * (graphics.h's COLOR adds the mark that makes a drawing colour of it). */
#define RGB(r, g, b) ((COLORREF)(((DWORD)(BYTE)(r)) | ((DWORD)(BYTE)(g) << 8) | ((DWORD)(BYTE)(b) << 16)))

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

/* ---- Calls ------------------------------------------------------------ */
void Sleep(DWORD milliseconds);          /* as delay: headless the program's clock passes at once */
SHORT GetAsyncKeyState(int virtual_key); /* bit 0x8000 (negative) while held, bit 1 when pressed since the last call */
BOOL Beep(DWORD frequency, DWORD milliseconds); /* silent; waits the duration as delay; TRUE */
int GetSystemMetrics(int index);         /* SM_CXSCREEN, SM_CYSCREEN: the desktop's size; 0 for other indexes */

#ifdef __cplusplus
}
#endif

#endif /* PLOTSHOW_WINDOWS_H */
