#ifndef HX_S_VESK_TYPEFACE_FILE_H
#define HX_S_VESK_TYPEFACE_FILE_H

#include <irrString.h>
#include <irrTypes.h>

//! Where a typeface lies and what it is, as fontconfig found it.
struct SVeskTypefaceFile
{
	irr::core::stringc Path;
	//! The face's number within a file of several.
	irr::s32 Index = 0;
	irr::core::stringc Family;
	//! On the OpenType scale.
	irr::u32 Weight = 400;
	bool Slanted = false;
};

#endif
