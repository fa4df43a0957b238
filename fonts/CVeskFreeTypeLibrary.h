#ifndef HX_C_VESK_FREE_TYPE_LIBRARY_H
#define HX_C_VESK_FREE_TYPE_LIBRARY_H

#include <IReferenceCounted.h>

struct FT_LibraryRec_;

//! One FreeType library instance. Every typeface opened with it holds it, so it ends after
//! the last of them, whichever object goes first.
class CVeskFreeTypeLibrary : public virtual irr::IReferenceCounted
{
public:
	//! One reference, or null when FreeType cannot start.
	static CVeskFreeTypeLibrary* create();
	~CVeskFreeTypeLibrary() override;

	FT_LibraryRec_* get() const { return Library; }

private:
	explicit CVeskFreeTypeLibrary(FT_LibraryRec_* library) : Library(library) {}

	FT_LibraryRec_* Library;
};

#endif
