#ifndef HX_C_FUZZ_BYTES_H
#define HX_C_FUZZ_BYTES_H

#include <irrTypes.h>

#include <cstddef>
#include <vector>

//! Draws choices from a fuzzer's bytes, front to back. Once the bytes are used up every choice
//! is the first one, so any input, also an empty one, gives a complete result.
class CFuzzBytes
{
public:
	CFuzzBytes(const irr::u8* data, size_t size) : Data(data), Size(size) {}

	bool empty() const { return Next >= Size; }
	irr::u8 byte() { return empty() ? 0 : Data[Next++]; }
	//! A number below count; a count of 0 answers 0.
	irr::u32 below(irr::u32 count);
	//! Four bytes, little-endian.
	irr::u32 word();
	//! Up to count of the bytes that are left.
	std::vector<irr::u8> take(size_t count);

private:
	const irr::u8* Data;
	size_t Size;
	size_t Next = 0;
};

#endif
