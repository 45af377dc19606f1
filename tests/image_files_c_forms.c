/* The image file calls as a C program writes them: the name alone, or the
 * name and four corners, through the header's macros. */
#include <graphics.h>

void image_files_c_name_only(const char *read_name, const char *write_name);
void image_files_c_name_only(const char *read_name, const char *write_name)
{
    writeimagefile(write_name);
    readimagefile(read_name);
}

void image_files_c_corners(const char *read_name, const char *write_name);
void image_files_c_corners(const char *read_name, const char *write_name)
{
    writeimagefile(write_name, 2, 3, 5, 7);
    readimagefile(read_name, 20, 30, 27, 39);
}
