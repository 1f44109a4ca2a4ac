/*  Windows builds only. Debian's JUCE leaves out its bundled libpng and MinGW has none; the plug-in
    decodes no images (it draws vectors and fonts), so JUCE's PNG loader gets this stand-in: just the
    declarations that loader uses, and a create call that fails, so decoding gives a null image and
    writing reports failure. See ImageCodecStandIn.cpp.
*/
#ifndef ORVEXO_PNG_STAND_IN_H
#define ORVEXO_PNG_STAND_IN_H

#include <stddef.h>

#ifdef __cplusplus
/* The callbacks and functions keep C names here too, so the definitions must be compiled with this
   header in view. */
extern "C"
{
#endif

/* Callers pass this as the version argument of the create calls; libpng itself compares that text
   with its own version. */
#define PNG_LIBPNG_VER_STRING "stand-in"

/* The masks are single bits that the colour types combine: palette is 2 | 1 = 3, RGB is 2, RGB
   with alpha is 2 | 4 = 6. A type can therefore be tested for alpha with one AND. */
#define PNG_COLOR_MASK_PALETTE 1
#define PNG_COLOR_MASK_COLOR 2
#define PNG_COLOR_MASK_ALPHA 4
#define PNG_COLOR_TYPE_GRAY 0
#define PNG_COLOR_TYPE_PALETTE (PNG_COLOR_MASK_COLOR | PNG_COLOR_MASK_PALETTE)
#define PNG_COLOR_TYPE_RGB (PNG_COLOR_MASK_COLOR)
#define PNG_COLOR_TYPE_RGB_ALPHA (PNG_COLOR_MASK_COLOR | PNG_COLOR_MASK_ALPHA)
#define PNG_COLOR_TYPE_GRAY_ALPHA (PNG_COLOR_MASK_ALPHA)
/* A bit for the flag argument of png_get_valid, not a colour type. */
#define PNG_INFO_tRNS 0x0010U
/* Puts the filler byte behind the colour bytes, giving the order R, G, B, A. */
#define PNG_FILLER_AFTER 1
#define PNG_INTERLACE_NONE 0
#define PNG_COMPRESSION_TYPE_BASE 0
#define PNG_FILTER_TYPE_BASE 0

    typedef unsigned char png_byte;
    typedef unsigned int png_uint_32;
    typedef unsigned short png_uint_16;
    typedef size_t png_size_t;
    typedef png_byte* png_bytep;
    /* An image as a list of row pointers, one for each row, so the rows need not be adjacent in
       memory. */
    typedef png_byte** png_bytepp;
    typedef const char* png_const_charp;
    typedef void* png_voidp;

    /* Without setjmp support the loader's error callback reads error_ptr itself. */
    typedef struct png_struct_def
    {
        /* The structure is complete so that a callback can reach this field; it carries the
           caller's own pointer, which the caller keeps alive. */
        png_voidp error_ptr;
    } png_struct;
    typedef png_struct* png_structp;
    typedef png_struct* png_structrp;
    typedef png_struct** png_structpp;

    /* Left incomplete: callers can hold and pass a pointer to it, but cannot create one or look
       inside. */
    typedef struct png_info_def png_info;
    typedef png_info* png_infop;
    typedef png_info** png_infopp;

    typedef struct png_color_16_struct
    {
        /* The index applies to palette images, the 16-bit channels to the others. */
        png_byte index;
        png_uint_16 red, green, blue, gray;
    } png_color_16;
    typedef png_color_16* png_color_16p;

    typedef struct png_color_8_struct
    {
        /* Holds bit counts, not colours: for plain 8-bit channels each one used is 8. */
        png_byte red, green, blue, gray, alpha;
    } png_color_8;
    typedef png_color_8* png_color_8p;

    /* One type serves errors and warnings, but in libpng only a warning callback may return. */
    typedef void (*png_error_ptr) (png_structp, png_const_charp);
    /* Returns nothing, so a callback that cannot move the full byte count has to raise an error
       instead of reporting a short count. */
    typedef void (*png_rw_ptr) (png_structp, png_bytep, size_t);
    typedef void (*png_flush_ptr) (png_structp);

    /* Failure is reported as a null result, so the caller must test it before passing it to the
       other functions. */
    png_structp png_create_read_struct (png_const_charp version,
                                        png_voidp error_ptr,
                                        png_error_ptr error_fn,
                                        png_error_ptr warn_fn);
    png_structp png_create_write_struct (png_const_charp version,
                                         png_voidp error_ptr,
                                         png_error_ptr error_fn,
                                         png_error_ptr warn_fn);
    png_infop png_create_info_struct (png_structp png_ptr);
    /* Takes the addresses of the pointers, which lets the callee clear the caller's copies. In
       libpng the info arguments may be null when none were created. */
    void png_destroy_read_struct (png_structpp png_ptr_ptr, png_infopp info_ptr_ptr, png_infopp end_info_ptr_ptr);
    void png_destroy_write_struct (png_structpp png_ptr_ptr, png_infopp info_ptr_ptr);

    void png_set_error_fn (png_structp png_ptr, png_voidp error_ptr, png_error_ptr error_fn, png_error_ptr warning_fn);
    void png_set_read_fn (png_structp png_ptr, png_voidp io_ptr, png_rw_ptr read_data_fn);
    void png_set_write_fn (png_structp png_ptr,
                           png_voidp io_ptr,
                           png_rw_ptr write_data_fn,
                           png_flush_ptr output_flush_fn);
    /* A read or write callback is given only the png_structp, so this is how it gets back to the
       stream set with its function. */
    png_voidp png_get_io_ptr (png_structp png_ptr);

    void png_read_info (png_structp png_ptr, png_infop info_ptr);
    png_uint_32 png_get_IHDR (png_structp png_ptr,
                              png_infop info_ptr,
                              png_uint_32* width,
                              png_uint_32* height,
                              int* bit_depth,
                              int* color_type,
                              int* interlace_method,
                              int* compression_method,
                              int* filter_method);
    png_uint_32 png_get_valid (png_structp png_ptr, png_infop info_ptr, png_uint_32 flag);
    png_uint_32 png_get_tRNS (png_structp png_ptr,
                              png_infop info_ptr,
                              png_bytep* trans_alpha,
                              int* num_trans,
                              png_color_16p* trans_color);
    /* In libpng the conversions from here to png_set_add_alpha are requested after png_read_info
       and before the rows are read. With all of them an image ends up as four 8-bit channels, so a
       row 100 pixels wide takes 400 bytes. */
    void png_set_strip_16 (png_structp png_ptr);
    void png_set_expand (png_structp png_ptr);
    void png_set_gray_to_rgb (png_structp png_ptr);
    void png_set_add_alpha (png_structp png_ptr, png_uint_32 filler, int flags);
    /* The list must hold a pointer for each row of the image, each to enough room for a converted
       row. */
    void png_read_image (png_structp png_ptr, png_bytepp image);
    void png_read_end (png_structp png_ptr, png_infop info_ptr);

    /* In libpng the header comes first, then png_write_info, then the rows, then png_write_end;
       optional data such as sBIT has to be set before png_write_info. */
    void png_set_IHDR (png_structp png_ptr,
                       png_infop info_ptr,
                       png_uint_32 width,
                       png_uint_32 height,
                       int bit_depth,
                       int color_type,
                       int interlace_method,
                       int compression_method,
                       int filter_method);
    void png_set_sBIT (png_structp png_ptr, png_infop info_ptr, png_color_8p sig_bit);
    void png_write_info (png_structp png_ptr, png_infop info_ptr);
    void png_set_shift (png_structp png_ptr, png_color_8p true_bits);
    void png_set_packing (png_structp png_ptr);
    /* The row count allows writing in portions, for example one row at a time with the address of
       a single row pointer. */
    void png_write_rows (png_structp png_ptr, png_bytepp row, png_uint_32 num_rows);
    void png_write_end (png_structp png_ptr, png_infop info_ptr);

#ifdef __cplusplus
}
#endif

#endif
