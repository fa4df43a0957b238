// JPEG through libjpeg, whose error exit would end the process: it jumps back to the decoder
// instead. Damaged data, which the library would paper over with grey blocks, is refused, and
// the number of scans and the library's own memory are bounded.
#include "format/veskImageDecoders.h"

#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>

using namespace irr;

namespace
{

//! Progressive files may repeat scans over the whole image; real ones have about ten.
const int MAX_SCANS = 256;

struct SJpegErrors
{
	jpeg_error_mgr Base;
	jmp_buf Jump;
	char Message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info)
{
	SJpegErrors* errors = reinterpret_cast<SJpegErrors*>(info->err);
	(*info->err->format_message)(info, errors->Message);
	longjmp(errors->Jump, 1);
}

//! Warnings about damaged data end decoding; the others (unknown versions, stray bytes
//! between markers) do not.
void onMessage(j_common_ptr info, int level)
{
	if (level != -1)
		return;
	switch (info->err->msg_code)
	{
	case JWRN_JPEG_EOF:
	case JWRN_HIT_MARKER:
	case JWRN_HUFF_BAD_CODE:
	case JWRN_ARITH_BAD_CODE:
	case JWRN_MUST_RESYNC:
	case JWRN_BOGUS_PROGRESSION:
	case JWRN_NOT_SEQUENTIAL:
		onError(info);
		break;
	default:
		break;
	}
}

void onProgress(j_common_ptr info)
{
	if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MAX_SCANS)
	{
		SJpegErrors* errors = reinterpret_cast<SJpegErrors*>(info->err);
		snprintf(errors->Message, sizeof(errors->Message), "more than %d scans", MAX_SCANS);
		longjmp(errors->Jump, 1);
	}
}

} // end anonymous namespace

bool decodeVeskJpeg(const u8* bytes, u32 size, const SVeskImageLimits& limits, SVeskDecodedImage& out,
	core::stringc& error)
{
	jpeg_decompress_struct info;
	SJpegErrors errors;
	info.err = jpeg_std_error(&errors.Base);
	errors.Base.error_exit = onError;
	errors.Base.emit_message = onMessage;
	errors.Message[0] = 0;
	jpeg_progress_mgr progress;
	progress.progress_monitor = onProgress;
	// Changed after setjmp and used after a longjmp back to it: volatile.
	SVeskDecodedImage decoded = { 0, 0, 0 };
	u8* volatile pixels = 0;
	bool volatile refusedHere = false;
	if (setjmp(errors.Jump))
	{
		delete[] pixels;
		jpeg_destroy_decompress(&info);
		if (!refusedHere)
			error = core::stringc("the JPEG decoder refused it: ") + errors.Message;
		return false;
	}
	jpeg_create_decompress(&info);
	info.progress = &progress;
	info.mem->max_memory_to_use = long(limits.MaxBytes * 2 < (u64(1) << 30) ? limits.MaxBytes * 2 : (u64(1) << 30));
	jpeg_mem_src(&info, bytes, size);
	jpeg_read_header(&info, TRUE);
	info.out_color_space = JCS_EXT_BGRA;
	jpeg_calc_output_dimensions(&info);
	if (!allocateVeskImagePixels(info.output_width, info.output_height, limits, decoded, error))
	{
		refusedHere = true;
		longjmp(errors.Jump, 1);
	}
	pixels = decoded.Pixels;
	jpeg_start_decompress(&info);
	if (info.output_components != 4)
		ERREXIT(&info, JERR_CONVERSION_NOTIMPL);
	while (info.output_scanline < info.output_height)
	{
		JSAMPROW row = pixels + size_t(info.output_scanline) * decoded.Width * 4;
		if (jpeg_read_scanlines(&info, &row, 1) != 1)
			ERREXIT(&info, JERR_INPUT_EMPTY);
	}
	jpeg_destroy_decompress(&info);
	out = decoded;
	out.Pixels = pixels;
	return true;
}
