// PNG through libpng, with its errors turned into a refusal (longjmp back to the decoder)
// instead of an exit; the image size is checked before its rows are read.
#include "format/veskImageDecoders.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

using namespace irr;

namespace
{

//! Text chunks, colour profiles and other ancillary chunks may take no more than this each.
const png_alloc_size_t MAX_CHUNK_BYTES = 1 << 20;
//! Ancillary chunks kept in memory at most.
const png_uint_32 MAX_CACHED_CHUNKS = 128;

struct SPngSource
{
	const u8* Bytes;
	u32 Size;
	u32 Position;
	char Message[128];
};

void readFromSource(png_structp png, png_bytep out, png_size_t count)
{
	SPngSource* source = static_cast<SPngSource*>(png_get_io_ptr(png));
	if (count > source->Size - source->Position)
		png_error(png, "the image data ends early");
	memcpy(out, source->Bytes + source->Position, count);
	source->Position += u32(count);
}

void onError(png_structp png, png_const_charp message)
{
	SPngSource* source = static_cast<SPngSource*>(png_get_error_ptr(png));
	strncpy(source->Message, message, sizeof(source->Message) - 1);
	source->Message[sizeof(source->Message) - 1] = 0;
	png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp)
{
}

//! Every colour type and depth becomes 8-bit blue, green, red, alpha.
void requestEngineLayout(png_structp png, png_infop info)
{
	const int colorType = png_get_color_type(png, info);
	const int bitDepth = png_get_bit_depth(png, info);
	if (colorType == PNG_COLOR_TYPE_PALETTE)
		png_set_palette_to_rgb(png);
	if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
		png_set_expand_gray_1_2_4_to_8(png);
	if (png_get_valid(png, info, PNG_INFO_tRNS))
		png_set_tRNS_to_alpha(png);
	if (bitDepth == 16)
		png_set_strip_16(png);
	if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
		png_set_gray_to_rgb(png);
	png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
	png_set_bgr(png);
	png_set_interlace_handling(png);
	png_read_update_info(png, info);
}

} // end anonymous namespace

bool decodeVeskPng(const u8* bytes, u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	core::stringc& error)
{
	SPngSource source = { bytes, size, 0, { 0 } };
	png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onError, onWarning);
	if (!png)
	{
		error = "the PNG library could not start";
		return false;
	}
	png_infop info = png_create_info_struct(png);
	// Changed after setjmp and used after a longjmp back to it: volatile.
	SVeskDecodedImage decoded = { 0, 0, 0 };
	u8* volatile pixels = 0;
	png_bytep* volatile rows = 0;
	bool volatile refusedHere = false;
	if (setjmp(png_jmpbuf(png)))
	{
		delete[] rows;
		delete[] pixels;
		png_destroy_read_struct(&png, &info, 0);
		if (!refusedHere)
			error = core::stringc("the PNG decoder refused it: ") + source.Message;
		return false;
	}
	if (!info)
		png_error(png, "no memory");
	png_set_chunk_malloc_max(png, MAX_CHUNK_BYTES);
	png_set_chunk_cache_max(png, MAX_CACHED_CHUNKS);
	png_set_read_fn(png, &source, readFromSource);
	png_read_info(png, info);

	if (!allocateVeskImagePixels(png_get_image_width(png, info), png_get_image_height(png, info), limits, decoded, error))
	{
		refusedHere = true;
		png_longjmp(png, 1);
	}
	pixels = decoded.Pixels;
	requestEngineLayout(png, info);
	if (png_get_rowbytes(png, info) != png_size_t(decoded.Width) * 4)
		png_error(png, "unexpected row layout");
	rows = new (std::nothrow) png_bytep[decoded.Height];
	if (!rows)
		png_error(png, "no memory");
	for (u32 y = 0; y < decoded.Height; ++y)
		rows[y] = pixels + size_t(y) * decoded.Width * 4;
	png_read_image(png, rows);

	delete[] rows;
	png_destroy_read_struct(&png, &info, 0);
	out = decoded;
	out.Pixels = pixels;
	return true;
}
