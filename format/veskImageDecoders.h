#ifndef HX_VESK_IMAGE_DECODERS_H
#define HX_VESK_IMAGE_DECODERS_H

#include <irrString.h>
#include <irrTypes.h>

//! Pixels decoded from untrusted bytes: Width × Height values of the engine's A8R8G8B8 format
//! (blue, green, red, alpha bytes in memory), top row first. Pixels comes from new[]; whoever
//! holds the record owns it.
struct SVeskDecodedImage
{
	irr::u32 Width;
	irr::u32 Height;
	irr::u8* Pixels;
};

//! What decoding one image may take.
struct SVeskImageLimits
{
	//! Largest width or height.
	irr::u32 MaxSide;
	//! Largest size of the decoded pixels in bytes (4 per pixel).
	irr::u64 MaxBytes;
};

//! Decodes a PNG, JPEG, BMP, TGA, PCX, PNM (PBM, PGM, PPM) or PSD file held in bytes. The image's size is checked against
//! limits before anything is allocated for its pixels, and damaged data never reads or writes
//! outside its buffers. False, with a short reason in error, when the bytes are no image of a
//! kind decoded here, are damaged or truncated, or exceed the limits; out is then untouched.
//! Decoded: PNG of every kind; baseline, progressive and arithmetic JPEG in grey or colour
//! (CMYK is refused); uncompressed BMP of 8, 24 and 32 bits (run-length and bit-field layouts
//! other than plain 32-bit are refused); TGA colour-mapped, true-colour and grey, plain and
//! run-length; PCX of 256 colours, 24 and 32 bits, two and sixteen colours, plain and
//! run-length; PBM, PGM and PPM in text and binary, up to 16 bits a sample; the merged picture
//! of grey, indexed and RGB PSD files of 8 and 16 bits, raw and packed (layers are not read).
bool decodeVeskImage(const irr::u8* bytes, irr::u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	irr::core::stringc& error);

// One decoder per format; decodeVeskImage picks one by the file's first bytes.
bool decodeVeskPng(const irr::u8* bytes, irr::u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	irr::core::stringc& error);
bool decodeVeskJpeg(const irr::u8* bytes, irr::u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	irr::core::stringc& error);
bool decodeVeskBmp(const irr::u8* bytes, irr::u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	irr::core::stringc& error);
bool decodeVeskTga(const irr::u8* bytes, irr::u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	irr::core::stringc& error);
bool decodeVeskPcx(const irr::u8* bytes, irr::u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	irr::core::stringc& error);
bool decodeVeskPnm(const irr::u8* bytes, irr::u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	irr::core::stringc& error);
bool decodeVeskPsd(const irr::u8* bytes, irr::u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	irr::core::stringc& error);

//! Whether a width × height image lies within limits; false with a reason in error. Used by
//! the decoders before they look at the data that size implies.
bool fitsVeskImageLimits(irr::u32 width, irr::u32 height, const SVeskImageLimits& limits, irr::core::stringc& error);

//! Allocates the pixels of a width × height image after checking it with fitsVeskImageLimits;
//! false with a reason in error when it does not fit or memory runs out. Used by the decoders.
bool allocateVeskImagePixels(irr::u32 width, irr::u32 height, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	irr::core::stringc& error);

#endif
