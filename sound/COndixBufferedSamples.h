#ifndef ONDIX_C_ONDIX_BUFFERED_SAMPLES_H
#define ONDIX_C_ONDIX_BUFFERED_SAMPLES_H

#include "sound/SAudioFormat.h"

#include "sound/IRefCounted.h"

#include <vector>

namespace ondix
{

//! Decoded samples shared by every sound of a preloaded source.
class COndixBufferedSamples : public virtual IRefCounted
{
public:
	//! Takes the bytes; the format's frame count is set to the whole frames they hold.
	COndixBufferedSamples(const SAudioFormat& format, std::vector<irr::u8>&& bytes);

	const SAudioFormat& getFormat() const { return Format; }
	const irr::u8* getData() const { return Bytes.data(); }
	irr::s32 getByteCount() const { return irr::s32(Bytes.size()); }

private:
	SAudioFormat Format;
	std::vector<irr::u8> Bytes;
};

} // end namespace ondix

#endif
