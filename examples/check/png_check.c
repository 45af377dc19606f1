/* png_check: decodes a PNG completely and checks that it is an
 * indexed-colour image of the expected size that shows more than a blank
 * screen. Given a reference image, it also checks that both show the same
 * colour at every pixel.
 *
 *   png_check IMAGE WIDTH HEIGHT [REFERENCE]
 *
 * Exit status 0 when every check holds; otherwise one line on standard
 * error says what is wrong and the status is 1.
 */
#include <png.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A chart shows at least a background, a frame and some data. */
enum { least_colours = 3 };

typedef struct Picture {
    png_image image;
    png_bytep rgb; /* 3 bytes per pixel, rows top to bottom */
    int indexed;
} Picture;

/* Reads the whole file, so a damaged chunk, CRC or stream fails here. */
static int read_picture(const char *path, Picture *p)
{
    memset(p, 0, sizeof *p);
    p->image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&p->image, path)) {
        fprintf(stderr, "%s: not a readable PNG: %s\n", path, p->image.message);
        return 0;
    }
    p->indexed = (p->image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    p->image.format = PNG_FORMAT_RGB;
    p->rgb = malloc(PNG_IMAGE_SIZE(p->image));
    if (p->rgb == NULL) {
        fprintf(stderr, "%s: out of memory\n", path);
        png_image_free(&p->image);
        return 0;
    }
    if (!png_image_finish_read(&p->image, NULL, p->rgb, 0, NULL)) {
        fprintf(stderr, "%s: cannot decode: %s\n", path, p->image.message);
        free(p->rgb);
        p->rgb = NULL;
        return 0;
    }
    return 1;
}

static unsigned long pixel_colour(const Picture *p, size_t i)
{
    const png_bytep px = p->rgb + 3 * i;
    return ((unsigned long)px[0] << 16) | ((unsigned long)px[1] << 8) | px[2];
}

/* Distinct colours, counted up to `enough`. */
static int count_colours(const Picture *p, int enough)
{
    unsigned long seen[16];
    int count = 0;
    const size_t n = (size_t)p->image.width * p->image.height;
    for (size_t i = 0; i < n && count < enough && count < 16; ++i) {
        const unsigned long c = pixel_colour(p, i);
        int known = 0;
        for (int k = 0; k < count; ++k)
            known |= seen[k] == c;
        if (!known)
            seen[count++] = c;
    }
    return count;
}

static int compare(const Picture *actual, const Picture *reference, const char *actual_path,
                   const char *reference_path)
{
    if (actual->image.width != reference->image.width || actual->image.height != reference->image.height) {
        fprintf(stderr, "%s: %u x %u, but the reference %s is %u x %u\n", actual_path, actual->image.width,
                actual->image.height, reference_path, reference->image.width, reference->image.height);
        return 0;
    }
    const size_t n = (size_t)actual->image.width * actual->image.height;
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < n; ++i) {
        if (pixel_colour(actual, i) != pixel_colour(reference, i)) {
            if (differing == 0)
                first = i;
            ++differing;
        }
    }
    if (differing != 0) {
        fprintf(stderr, "%s: %zu pixels differ from %s, the first at (%zu, %zu)\n", actual_path, differing,
                reference_path, first % actual->image.width, first / actual->image.width);
        return 0;
    }
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        fprintf(stderr, "usage: png_check IMAGE WIDTH HEIGHT [REFERENCE]\n");
        return 2;
    }
    const char *path = argv[1];
    const unsigned long want_width = strtoul(argv[2], NULL, 10);
    const unsigned long want_height = strtoul(argv[3], NULL, 10);

    Picture actual;
    if (!read_picture(path, &actual))
        return 1;
    int ok = 1;
    if (actual.image.width != want_width || actual.image.height != want_height) {
        fprintf(stderr, "%s: %u x %u, expected %lu x %lu\n", path, actual.image.width, actual.image.height,
                want_width, want_height);
        ok = 0;
    } else if (!actual.indexed) {
        fprintf(stderr, "%s: not an indexed-colour image\n", path);
        ok = 0;
    } else if (count_colours(&actual, least_colours) < least_colours) {
        fprintf(stderr, "%s: fewer than %d colours: nothing was drawn\n", path, least_colours);
        ok = 0;
    }
    if (ok && argc == 5) {
        Picture reference;
        if (!read_picture(argv[4], &reference)) {
            ok = 0;
        } else {
            ok = compare(&actual, &reference, path, argv[4]);
            free(reference.rgb);
        }
    }
    free(actual.rgb);
    return ok ? 0 : 1;
}
