/*  Windows builds only. Debian's JUCE leaves out its bundled libjpeg and MinGW has none; the plug-in
    decodes no images, so JUCE's JPEG loader gets this stand-in: just the declarations and structure
    fields that loader uses. Reading a header raises the error handler, so decoding gives a null image;
    a write stops before its first row and writes nothing. See ImageCodecStandIn.cpp.
*/
#ifndef ORVEXO_JPEGLIB_STAND_IN_H
#define ORVEXO_JPEGLIB_STAND_IN_H

#include <stddef.h>

#ifdef __cplusplus
/* C linkage keeps these names unmangled, so a C++ caller links with definitions that see the same
   declarations. */
extern "C"
{
#endif

#ifndef TRUE
    /* Guarded because Windows headers may already have defined TRUE and FALSE. */
    #define TRUE 1
#endif
#ifndef FALSE
    #define FALSE 0
#endif

/* Values for pool_id: in libjpeg, permanent memory lives as long as the object, image memory until
   the current image is done. */
#define JPOOL_PERMANENT 0
#define JPOOL_IMAGE 1

    typedef int boolean;
    typedef unsigned int JDIMENSION;
    typedef unsigned char JSAMPLE;
    typedef unsigned char JOCTET;
    typedef JSAMPLE* JSAMPROW;
    /* Points to row pointers, so a caller with a single row passes the address of its JSAMPROW. */
    typedef JSAMPROW* JSAMPARRAY;

    typedef enum
    {
        /* Zero, so a cleared structure starts out with an unknown colour space. */
        JCS_UNKNOWN,
        JCS_GRAYSCALE,
        JCS_RGB
    } J_COLOR_SPACE;

    typedef enum
    {
        JDCT_ISLOW,
        JDCT_IFAST,
        JDCT_FLOAT
    } J_DCT_METHOD;

    /* Declared ahead because the callbacks below take pointers to structures defined after them. */
    struct jpeg_common_struct;
    struct jpeg_compress_struct;
    struct jpeg_decompress_struct;
    typedef struct jpeg_common_struct* j_common_ptr;
    typedef struct jpeg_compress_struct* j_compress_ptr;
    typedef struct jpeg_decompress_struct* j_decompress_ptr;

    struct jpeg_error_mgr
    {
        /* By libjpeg's rule this must not return: the code that raised the error cannot carry on. */
        void (*error_exit) (j_common_ptr cinfo);
        void (*emit_message) (j_common_ptr cinfo, int msg_level);
        void (*output_message) (j_common_ptr cinfo);
        void (*format_message) (j_common_ptr cinfo, char* buffer);
        void (*reset_error_mgr) (j_common_ptr cinfo);
        int msg_code;
    };

    struct jpeg_memory_mgr
    {
        /* Pool memory has no matching free call; a block goes when its pool does. */
        void* (*alloc_small) (j_common_ptr cinfo, int pool_id, size_t sizeofobject);
        JSAMPARRAY (*alloc_sarray) (j_common_ptr cinfo, int pool_id, JDIMENSION samplesperrow, JDIMENSION numrows);
    };

    struct jpeg_source_mgr
    {
        /* Moves together with bytes_in_buffer: using up 10 bytes adds 10 here and takes 10 from
           the count. */
        const JOCTET* next_input_byte;
        size_t bytes_in_buffer;
        void (*init_source) (j_decompress_ptr cinfo);
        boolean (*fill_input_buffer) (j_decompress_ptr cinfo);
        void (*skip_input_data) (j_decompress_ptr cinfo, long num_bytes);
        boolean (*resync_to_restart) (j_decompress_ptr cinfo, int desired);
        void (*term_source) (j_decompress_ptr cinfo);
    };

    struct jpeg_destination_mgr
    {
        JOCTET* next_output_byte;
        /* Counts the room left, not the bytes written: a 512-byte buffer with 112 free holds 400
           bytes of output. */
        size_t free_in_buffer;
        void (*init_destination) (j_compress_ptr cinfo);
        boolean (*empty_output_buffer) (j_compress_ptr cinfo);
        void (*term_destination) (j_compress_ptr cinfo);
    };

/* The fields every libjpeg object starts with. */
#define ORVEXO_JPEG_COMMON_FIELDS \
    struct jpeg_error_mgr* err;   \
    struct jpeg_memory_mgr* mem;  \
    void* client_data;            \
    boolean is_decompressor

    struct jpeg_common_struct
    {
        /* These fields must come first, in the same order, in all three structures, so that an
           object cast to j_common_ptr is read correctly. The macro leaves the last semicolon to
           its user. */
        ORVEXO_JPEG_COMMON_FIELDS;
    };

    /* Holds fewer fields than libjpeg's own structure, so code built with this header must not be
       linked with a real libjpeg. */
    struct jpeg_decompress_struct
    {
        ORVEXO_JPEG_COMMON_FIELDS;
        struct jpeg_source_mgr* src;
        J_COLOR_SPACE out_color_space;
        JDIMENSION output_width;
        JDIMENSION output_height;
    };

    struct jpeg_compress_struct
    {
        ORVEXO_JPEG_COMMON_FIELDS;
        struct jpeg_destination_mgr* dest;
        JDIMENSION image_width;
        JDIMENSION image_height;
        /* Has to agree with in_color_space: 3 for JCS_RGB, 1 for JCS_GRAYSCALE. */
        int input_components;
        J_COLOR_SPACE in_color_space;
        boolean write_JFIF_header;
        unsigned short X_density;
        unsigned short Y_density;
        J_DCT_METHOD dct_method;
        boolean optimize_coding;
        JDIMENSION next_scanline;
    };

    void jpeg_create_decompress (j_decompress_ptr cinfo);
    int jpeg_read_header (j_decompress_ptr cinfo, boolean require_image);
    void jpeg_calc_output_dimensions (j_decompress_ptr cinfo);
    boolean jpeg_start_decompress (j_decompress_ptr cinfo);
    JDIMENSION jpeg_read_scanlines (j_decompress_ptr cinfo, JSAMPARRAY scanlines, JDIMENSION max_lines);
    boolean jpeg_finish_decompress (j_decompress_ptr cinfo);
    void jpeg_destroy_decompress (j_decompress_ptr cinfo);
    /* Has the signature of resync_to_restart, so a source manager can store it there directly. */
    boolean jpeg_resync_to_restart (j_decompress_ptr cinfo, int desired);

    void jpeg_create_compress (j_compress_ptr cinfo);
    /* In libjpeg this derives its settings from in_color_space, so that field is filled in first;
       quality and other changes come after, or the defaults overwrite them. */
    void jpeg_set_defaults (j_compress_ptr cinfo);
    void jpeg_set_quality (j_compress_ptr cinfo, int quality, boolean force_baseline);
    void jpeg_start_compress (j_compress_ptr cinfo, boolean write_all_tables);
    JDIMENSION jpeg_write_scanlines (j_compress_ptr cinfo, JSAMPARRAY scanlines, JDIMENSION num_lines);
    void jpeg_finish_compress (j_compress_ptr cinfo);
    void jpeg_destroy_compress (j_compress_ptr cinfo);

#ifdef __cplusplus
}
#endif

#endif
