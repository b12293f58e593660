/* The end-to-end tests' screenshots and pixel reads, at a few milliseconds of processor each where
 * the video tool took a third of a second to start, and the tests take one every half second while
 * they wait for a screen:
 *
 *   e2e_screen grab OUT.png          the whole screen of $DISPLAY, as an RGB picture
 *   e2e_screen pixel IN.png X Y      prints the colour of one pixel of a picture as "R G B"
 *   e2e_screen psnr A.png B.png      prints the peak signal-to-noise ratio of two pictures of one
 *                                    size in dB over their colours' samples, "inf" when the same
 *
 * The picture goes to a name beside OUT and takes OUT's name when whole, so a test reading the last
 * screenshot while the next is taken reads a whole one. The pointer is drawn in, as the video tool
 * drew it: a screenshot shows where the test's pointer stood. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <png.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int fail(const char* what, const char* name)
{
    fprintf(stderr, "e2e_screen: %s%s%s\n", what, name ? ": " : "", name ? name : "");
    return 1;
}

/* Where a colour's 8 top bits stand in a pixel, from its mask. */
static int shift_of(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    int bits = 0;
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
    return shift + bits - 8;
}

static unsigned char channel(unsigned long pixel, int shift)
{
    return (unsigned char)(shift >= 0 ? pixel >> shift : pixel << -shift);
}

/* Draws the pointer's picture over the screen's, blending its premultiplied alpha. */
static void draw_pointer(Display* display, unsigned char* rgb, int width, int height)
{
    int event, error;
    if (!XFixesQueryExtension(display, &event, &error))
        return;
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor)
        return;
    const int left = cursor->x - cursor->xhot, top = cursor->y - cursor->yhot;
    for (int cy = 0; cy < cursor->height; ++cy)
        for (int cx = 0; cx < cursor->width; ++cx) {
            const int x = left + cx, y = top + cy;
            if (x < 0 || y < 0 || x >= width || y >= height)
                continue;
            const unsigned long argb = cursor->pixels[cy * cursor->width + cx];
            const unsigned alpha = (argb >> 24) & 0xff;
            unsigned char* to = rgb + ((size_t)y * width + x) * 3;
            const unsigned char from[3] = {(argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff};
            for (int c = 0; c < 3; ++c)
                to[c] = (unsigned char)(alpha == 255 ? from[c] : from[c] + to[c] * (255 - alpha) / 255);
        }
    XFree(cursor);
}

static int write_png(const char* path, const unsigned char* rgb, int width, int height)
{
    size_t length = strlen(path);
    char* partial = malloc(length + 16);
    if (!partial)
        return fail("out of memory", NULL);
    snprintf(partial, length + 16, "%s.partial", path);
    FILE* out = fopen(partial, "wb");
    if (!out) {
        free(partial);
        return fail("cannot write", path);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(out);
        unlink(partial);
        free(partial);
        return fail("cannot write", path);
    }
    png_init_io(png, out);
    /* Screens are mostly flat colour: the fastest compression keeps them small all the same. */
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgb + (size_t)y * width * 3);
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    int closed = fclose(out);
    int status = closed == 0 && rename(partial, path) == 0 ? 0 : fail("cannot write", path);
    if (status)
        unlink(partial);
    free(partial);
    return status;
}

static int grab(const char* path)
{
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return fail("cannot open the display", getenv("DISPLAY"));
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height, AllPlanes,
                              ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        return fail("cannot read the screen", getenv("DISPLAY"));
    }
    const int width = image->width, height = image->height;
    unsigned char* rgb = malloc((size_t)width * height * 3);
    if (!rgb) {
        XDestroyImage(image);
        XCloseDisplay(display);
        return fail("out of memory", NULL);
    }
    const int red = shift_of(image->red_mask), green = shift_of(image->green_mask), blue = shift_of(image->blue_mask);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* to = rgb + ((size_t)y * width + x) * 3;
            to[0] = channel(pixel & image->red_mask, red);
            to[1] = channel(pixel & image->green_mask, green);
            to[2] = channel(pixel & image->blue_mask, blue);
        }
    XDestroyImage(image);
    draw_pointer(display, rgb, width, height);
    XCloseDisplay(display);
    int status = write_png(path, rgb, width, height);
    free(rgb);
    return status;
}

/* Reads a picture as RGB samples; NULL, said on standard error, when it cannot. */
static unsigned char* read_png(const char* path, png_uint_32* width, png_uint_32* height)
{
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        fail("cannot read", path);
        return NULL;
    }
    image.format = PNG_FORMAT_RGB;
    unsigned char* rgb = malloc(PNG_IMAGE_SIZE(image));
    if (!rgb || !png_image_finish_read(&image, NULL, rgb, 0, NULL)) {
        free(rgb);
        png_image_free(&image);
        fail("cannot read", path);
        return NULL;
    }
    *width = image.width;
    *height = image.height;
    return rgb;
}

static int pixel(const char* path, long x, long y)
{
    png_uint_32 width, height;
    unsigned char* rgb = read_png(path, &width, &height);
    if (!rgb)
        return 1;
    int status = 0;
    if (x < 0 || y < 0 || x >= (long)width || y >= (long)height) {
        status = fail("the point lies outside the picture", path);
    } else {
        const unsigned char* at = rgb + ((size_t)y * width + (size_t)x) * 3;
        printf("%d %d %d\n", at[0], at[1], at[2]);
    }
    free(rgb);
    return status;
}

static int psnr(const char* first, const char* second)
{
    png_uint_32 width, height, width2, height2;
    unsigned char* a = read_png(first, &width, &height);
    unsigned char* b = a ? read_png(second, &width2, &height2) : NULL;
    int status = 0;
    if (!a || !b) {
        status = 1;
    } else if (width != width2 || height != height2) {
        status = fail("the pictures differ in size", second);
    } else {
        const size_t samples = (size_t)width * height * 3;
        double squares = 0;
        for (size_t i = 0; i < samples; ++i) {
            const int d = a[i] - b[i];
            squares += d * d;
        }
        if (squares == 0)
            printf("inf\n");
        else
            printf("%f\n", 10 * log10(255.0 * 255.0 / (squares / samples)));
    }
    free(a);
    free(b);
    return status;
}

int main(int argc, char** argv)
{
    if (argc == 3 && strcmp(argv[1], "grab") == 0)
        return grab(argv[2]);
    if (argc == 5 && strcmp(argv[1], "pixel") == 0)
        return pixel(argv[2], strtol(argv[3], NULL, 10), strtol(argv[4], NULL, 10));
    if (argc == 4 && strcmp(argv[1], "psnr") == 0)
        return psnr(argv[2], argv[3]);
    fprintf(stderr, "usage: e2e_screen grab OUT.png | pixel IN.png X Y | psnr A.png B.png\n");
    return 2;
}
