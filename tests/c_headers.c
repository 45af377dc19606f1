/* Every public header compiles as strict C. */
#include <graphics.h>
#if defined(__has_include)
#if __has_include(<chart.h>)
#include <chart.h>
#endif
#endif

int plotshow_c_header_check(void);
int plotshow_c_header_check(void) { return BLACK + grOk; }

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
