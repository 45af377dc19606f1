/* Every public header compiles as strict C, and the declarations old
 * programs rely on take the values they store and pass. */
#include <graphics.h>
#if defined(__has_include)
#if __has_include(<chart.h>)
#include <chart.h>
#endif
#endif

#include <stddef.h>

static void plotshow_c_click_handler(int x, int y)
{
    (void)x;
    (void)y;
}

int plotshow_c_header_check(void);
int plotshow_c_header_check(void)
{
    struct palettetype palette;
    struct palettetype *defaults = getdefaultpalette();
    char *driver_name = getdrivername();
    char *mode_name = getmodename(VGAHI);
    char *message = grapherrormsg(grInvalidMode);
    int low = 0;
    int high = 0;
    int driver = DETECT;
    int mode = 0;
    unsigned old_size = setgraphbufsize(4096);
    void *block = _graphgetmem(16);
    int (*detect)(void) = NULL;
    int registered = registerbgidriver(EGAVGA_driver) + registerfarbgidriver(CGA_driver_far) +
                     registerbgifont(triplex_font) + registerfarbgifont(small_font_far) +
                     registerbgidriver(Herc_driver) + registerbgidriver(ATT_driver) + registerbgidriver(PC3270_driver) +
                     registerbgidriver(IBM8514_driver) + registerbgifont(sansserif_font) + registerbgifont(gothic_font);
    _graphfreemem(block, 16);
    detectgraph(&driver, &mode);
    getmoderange(CURRENT_DRIVER, &low, &high);
    getpalette(&palette);
    palette.colors[0] = -1;
    palette.colors[1] = EGA_LIGHTRED;
    setallpalette(&palette);
    setallpalette(defaults);
    setpalette(2, EGA_BROWN);
    setrgbpalette(3, 255, 128, 0);
    setbkcolor(BLUE);
    setgraphmode(getgraphmode());
    graphdefaults();
    restorecrtmode();
    /* getmouseclick takes the variables themselves, as in C++. */
    getmouseclick(WM_LBUTTONDOWN, low, high);
    registermousehandler(WM_MOUSEMOVE, plotshow_c_click_handler);
    clearmouseclick(WM_RBUTTONDBLCLK);
    swapbuffers();
    registered += ismouseclick(WM_MBUTTONUP) + mousex() + mousey();
    registered += installuserdriver("SVGA256", detect) + installuserfont("TRIP.CHR");
    setwindowtitle("plotshow");
    setcolor(COLOR(0x12, 0x34, 0x56));
    registered += getmaxwidth() + getmaxheight() + RED_VALUE(COLOR(1, 2, 3));
    return BLACK + grOk + getbkcolor() + getpalettesize() + getmaxmode() + registered + (int)old_size +
           driver_name[0] + mode_name[0] + message[0] + MCGAHI + EGA64HI + EGAMONOHI + IBM8514HI + HERCMONOHI +
           ATT400HI + PC3270HI + ATT400C0 + MCGAC0 + EGA64LO + IBM8514LO + palette.size + EGA_WHITE;
}

/* The page, image and write mode calls as old programs make them: the
 * image buffer is a plain void pointer. */
void plotshow_c_image_calls(void *buffer);
void plotshow_c_image_calls(void *buffer)
{
    unsigned size = imagesize(0, 0, 9, 9);
    setactivepage(1);
    setvisualpage(getactivepage() + getvisualpage());
    setwritemode(XOR_PUT);
    if (size != (unsigned)-1) {
        getimage(0, 0, 9, 9, buffer);
        putimage(10, 10, buffer, XOR_PUT | COPY_PUT | OR_PUT | AND_PUT | NOT_PUT);
    }
}

/* The window dialect's macro forms: initwindow with 2 to 7 arguments,
 * each opening one more window, and closegraph with one argument and with
 * none; the window ids added up. */
int plotshow_c_initwindow_forms(void);
int plotshow_c_initwindow_forms(void)
{
    int ids = initwindow(10, 20);
    ids += initwindow(11, 21, "c");
    ids += initwindow(12, 22, "c", 3);
    ids += initwindow(13, 23, "c", 3, 4);
    ids += initwindow(14, 24, "c", 3, 4, 1);
    ids += initwindow(15, 25, "c", 3, 4, 1, 0);
    closegraph(getcurrentwindow());
    closegraph();
    return ids + IS_RGB_COLOR(RED) + IS_BGI_COLOR(COLOR(1, 2, 3)) + GREEN_VALUE(RED) * BLUE_VALUE(RED);
}
