/*
 * Wraps one FreeType library handle, made by create and ended with FT_Done_FreeType when the last
 * reference goes.
 */
#include "fonts/CVeskFreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

CVeskFreeTypeLibrary* CVeskFreeTypeLibrary::create()
{
	FT_Library library = 0;
	if (FT_Init_FreeType(&library) != 0)
		return 0;
	return new CVeskFreeTypeLibrary(library);
}

CVeskFreeTypeLibrary::~CVeskFreeTypeLibrary()
{
	FT_Done_FreeType(Library);
}
