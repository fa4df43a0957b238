#ifndef HX_VESK_BYTE_ORDER_H
#define HX_VESK_BYTE_ORDER_H

#include <irrTypes.h>

#include <cstring>

//! Little-endian values in untrusted bytes; the caller has checked that they lie inside.
inline irr::u32 veskLittleEndian16(const irr::u8* p)
{
	return irr::u32(p[0]) | (irr::u32(p[1]) << 8);
}

inline irr::u32 veskLittleEndian32(const irr::u8* p)
{
	return irr::u32(p[0]) | (irr::u32(p[1]) << 8) | (irr::u32(p[2]) << 16) | (irr::u32(p[3]) << 24);
}

inline irr::f32 veskLittleEndianFloat(const irr::u8* p)
{
	const irr::u32 bits = veskLittleEndian32(p);
	irr::f32 value;
	memcpy(&value, &bits, 4);
	return value;
}

//! Stores value as four little-endian bytes (an A8R8G8B8 pixel in the engine's memory order).
inline void veskStoreLittleEndian32(irr::u8* p, irr::u32 value)
{
	p[0] = irr::u8(value);
	p[1] = irr::u8(value >> 8);
	p[2] = irr::u8(value >> 16);
	p[3] = irr::u8(value >> 24);
}

//! Turns count little-endian 16-bit values, read as they are stored, into this machine's order.
inline void veskLittleEndianToHost16(irr::u16* values, irr::u32 count)
{
#ifdef __BIG_ENDIAN__
	for (irr::u32 i = 0; i < count; ++i)
		values[i] = irr::u16((values[i] >> 8) | (values[i] << 8));
#else
	(void)values;
	(void)count;
#endif
}

//! Turns count little-endian 32-bit words, read as they are stored, into this machine's order.
inline void veskLittleEndianToHost32(irr::u32* words, irr::u32 count)
{
#ifdef __BIG_ENDIAN__
	for (irr::u32 i = 0; i < count; ++i)
		words[i] = __builtin_bswap32(words[i]);
#else
	(void)words;
	(void)count;
#endif
}

#endif
