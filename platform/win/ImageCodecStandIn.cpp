// The PNG and JPEG entry points that JUCE's image loaders call in the Windows builds (see include/png.h
// and include/jpeglib.h). Nothing is ever decoded or encoded: PNG objects cannot be created, so JUCE
// gives a null image on read and false on write; a JPEG read fails in its header and a JPEG write stops
// before its first row, so nothing reaches the output stream.
#include <setjmp.h>
#include <stddef.h>

// Declared as JUCE's loaders see them: inside a namespace, so that the libjpeg "boolean" (an int)
// stays apart from the one windows.h declares. The functions have C linkage either way.
namespace imagecodecs
{
#include <jpeglib.h>
#include <png.h>
} // namespace imagecodecs

using namespace imagecodecs;

namespace
{
void* allocSmall (j_common_ptr, int, size_t size)
{
    // The JPEG reader asks for exactly one source manager before it fails in the header.
    static thread_local jpeg_source_mgr source;
    return size <= sizeof (source) ? &source : nullptr;
}

JSAMPARRAY allocSampleArray (j_common_ptr, int, JDIMENSION, JDIMENSION) { return nullptr; }

jpeg_memory_mgr memoryManager { allocSmall, allocSampleArray };

void raiseError (j_common_ptr cinfo)
{
    // A handler that returns instead of jumping away expects client_data to say where failure goes.
    if (cinfo->err != nullptr && cinfo->err->error_exit != nullptr && cinfo->client_data != nullptr)
        cinfo->err->error_exit (cinfo);
}
} // namespace

namespace imagecodecs
{
extern "C"
{
    //==============================================================================
    png_structp png_create_read_struct (png_const_charp, png_voidp, png_error_ptr, png_error_ptr) { return nullptr; }
    png_structp png_create_write_struct (png_const_charp, png_voidp, png_error_ptr, png_error_ptr) { return nullptr; }
    png_infop png_create_info_struct (png_structp) { return nullptr; }

    void png_destroy_read_struct (png_structpp png, png_infopp info, png_infopp endInfo)
    {
        if (info != nullptr)
            *info = nullptr;

        if (endInfo != nullptr)
            *endInfo = nullptr;

        if (png != nullptr)
            *png = nullptr;
    }

    void png_destroy_write_struct (png_structpp png, png_infopp info) { png_destroy_read_struct (png, info, nullptr); }

    // No PNG object ever exists, so nothing below can be reached with one.
    void png_set_error_fn (png_structp, png_voidp, png_error_ptr, png_error_ptr) {}
    void png_set_read_fn (png_structp, png_voidp, png_rw_ptr) {}
    void png_set_write_fn (png_structp, png_voidp, png_rw_ptr, png_flush_ptr) {}
    png_voidp png_get_io_ptr (png_structp) { return nullptr; }
    void png_read_info (png_structp, png_infop) {}
    png_uint_32 png_get_IHDR (png_structp, png_infop, png_uint_32*, png_uint_32*, int*, int*, int*, int*, int*)
    {
        return 0;
    }
    png_uint_32 png_get_valid (png_structp, png_infop, png_uint_32) { return 0; }
    png_uint_32 png_get_tRNS (png_structp, png_infop, png_bytep*, int*, png_color_16p*) { return 0; }
    void png_set_strip_16 (png_structp) {}
    void png_set_expand (png_structp) {}
    void png_set_gray_to_rgb (png_structp) {}
    void png_set_add_alpha (png_structp, png_uint_32, int) {}
    void png_read_image (png_structp, png_bytepp) {}
    void png_read_end (png_structp, png_infop) {}
    void png_set_IHDR (png_structp, png_infop, png_uint_32, png_uint_32, int, int, int, int, int) {}
    void png_set_sBIT (png_structp, png_infop, png_color_8p) {}
    void png_write_info (png_structp, png_infop) {}
    void png_set_shift (png_structp, png_color_8p) {}
    void png_set_packing (png_structp) {}
    void png_write_rows (png_structp, png_bytepp, png_uint_32) {}
    void png_write_end (png_structp, png_infop) {}

    //==============================================================================
    void jpeg_create_decompress (j_decompress_ptr cinfo)
    {
        cinfo->mem = &memoryManager;
        cinfo->is_decompressor = TRUE;
        cinfo->output_width = 0;
        cinfo->output_height = 0;
    }

    int jpeg_read_header (j_decompress_ptr cinfo, boolean)
    {
        raiseError (reinterpret_cast<j_common_ptr> (cinfo));
        return 0;
    }

    void jpeg_calc_output_dimensions (j_decompress_ptr cinfo)
    {
        cinfo->output_width = 0;
        cinfo->output_height = 0;
    }

    boolean jpeg_start_decompress (j_decompress_ptr) { return FALSE; }
    JDIMENSION jpeg_read_scanlines (j_decompress_ptr, JSAMPARRAY, JDIMENSION) { return 0; }
    boolean jpeg_finish_decompress (j_decompress_ptr) { return FALSE; }
    void jpeg_destroy_decompress (j_decompress_ptr cinfo) { cinfo->mem = nullptr; }
    boolean jpeg_resync_to_restart (j_decompress_ptr, int) { return FALSE; }

    void jpeg_create_compress (j_compress_ptr cinfo)
    {
        cinfo->mem = &memoryManager;
        cinfo->is_decompressor = FALSE;
    }

    void jpeg_set_defaults (j_compress_ptr) {}
    void jpeg_set_quality (j_compress_ptr, int, boolean) {}

    void jpeg_start_compress (j_compress_ptr cinfo, boolean)
    {
        // Every row counts as written, so the caller's row loop never runs and no byte is output.
        cinfo->next_scanline = cinfo->image_height;
        raiseError (reinterpret_cast<j_common_ptr> (cinfo));
    }

    JDIMENSION jpeg_write_scanlines (j_compress_ptr cinfo, JSAMPARRAY, JDIMENSION)
    {
        cinfo->next_scanline = cinfo->image_height;
        return 0;
    }

    void jpeg_finish_compress (j_compress_ptr) {}
    void jpeg_destroy_compress (j_compress_ptr cinfo) { cinfo->mem = nullptr; }
}
} // namespace imagecodecs
