/* Every public header compiles as strict C. */
#include <graphics.h>
#if defined(__has_include)
#if __has_include(<chart.h>)
#include <chart.h>
#endif
#endif

int plotshow_c_header_check(void);
int plotshow_c_header_check(void) { return BLACK + grOk; }
