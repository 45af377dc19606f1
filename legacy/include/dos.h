/* dos.h: the DOS services that old programs call.
 *
 * Time goes through the graphics interface's delay, so a run without a
 * window keeps its own clock. The software interrupts answer the mouse
 * service (0x33) from the device's mouse; every other interrupt number
 * changes nothing and reports failure with the carry flag.
 */
#ifndef PLOTSHOW_DOS_H
#define PLOTSHOW_DOS_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Registers, laid out as on the old machines ---------------------- */
struct WORDREGS {
    unsigned short ax, bx, cx, dx, si, di; /* 16-bit registers */
    unsigned short cflag;                  /* carry: non-zero when the service failed */
    unsigned short flags;                  /* the flags register */
};
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
struct BYTEREGS {
    unsigned char ah, al, bh, bl, ch, cl, dh, dl; /* high and low halves of ax .. dx */
};
#else
struct BYTEREGS {
    unsigned char al, ah, bl, bh, cl, ch, dl, dh; /* low and high halves of ax .. dx */
};
#endif
union REGS {
    struct WORDREGS x; /* whole registers */
    struct BYTEREGS h; /* h.al is the low byte of x.ax */
};
struct SREGS {
    unsigned short es, cs, ss, ds; /* segment registers; kept as given */
};

/* ---- Software interrupts --------------------------------------------- */
int int86(int interrupt, union REGS *in, union REGS *out); /* returns out->x.ax */
int int86x(int interrupt, union REGS *in, union REGS *out, struct SREGS *segments); /* as int86; segments unchanged */

/* ---- Time and sound -------------------------------------------------- */
void delay(unsigned milliseconds);      /* the graphics interface's delay */
unsigned int sleep(unsigned int seconds); /* delay of that many seconds; returns 0 */
void sound(unsigned frequency);         /* starts a tone of that many hertz: silent here */
void nosound(void);                     /* ends the tone */

#ifdef __cplusplus
}
#endif

#endif /* PLOTSHOW_DOS_H */
