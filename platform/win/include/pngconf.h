/* Windows builds only: everything the PNG stand-in declares is in png.h. */
