#ifndef ONDIX_C_TRACKER_MODULE_BYTES_H
#define ONDIX_C_TRACKER_MODULE_BYTES_H

#include <irrTypes.h>

namespace ondix
{

//! A module's bytes, read and mended only where they lie within the file: offsets come from the
//! file itself, so any of them may point outside it.
class CTrackerModuleBytes
{
public:
	CTrackerModuleBytes(irr::u8* bytes, irr::s32 size) : Bytes(bytes), Size(size) {}

	irr::s64 getSize() const { return Size; }
	bool holds(irr::s64 offset, irr::s64 count) const { return offset >= 0 && count >= 0 && offset + count <= Size; }
	//! The little-endian number of count bytes at offset, or 0 when they are not all in the file.
	irr::u32 read(irr::s64 offset, int count) const
	{
		irr::u32 value = 0;
		if (holds(offset, count))
			for (int i = count - 1; i >= 0; --i)
				value = (value << 8) | Bytes[offset + i];
		return value;
	}
	void write(irr::s64 offset, irr::u32 value, int count)
	{
		if (holds(offset, count))
			for (int i = 0; i < count; ++i)
				Bytes[offset + i] = irr::u8(value >> (8 * i));
	}
	void clamp32(irr::s64 offset, irr::u32 lowest, irr::u32 highest)
	{
		const irr::u32 value = read(offset, 4);
		write(offset, value < lowest ? lowest : (value > highest ? highest : value), 4);
	}
	void clampSigned8(irr::s64 offset, irr::s32 lowest, irr::s32 highest)
	{
		const irr::s32 value = irr::s8(read(offset, 1));
		write(offset, irr::u32(value < lowest ? lowest : (value > highest ? highest : value)), 1);
	}

private:
	irr::u8* Bytes;
	irr::s64 Size;
};

} // end namespace ondix

#endif
