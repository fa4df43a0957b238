/*
 * Splits a fuzz input into its four parts and joins them again: fromBytes reads the switch byte,
 * two length-prefixed blocks and the rest, and toBytes writes them in the same order, each length
 * as four bytes, lowest first.
 */
#include "fuzz/documentRun/SDocumentRunInput.h"

#include "fuzz/documentRun/CFuzzBytes.h"

using namespace irr;

namespace
{

void appendWithLength(std::vector<u8>& bytes, const std::vector<u8>& part)
{
	const u32 length = u32(part.size());
	for (u32 shift = 0; shift < 32; shift += 8)
		bytes.push_back(u8(length >> shift));
	bytes.insert(bytes.end(), part.begin(), part.end());
}

} // end anonymous namespace

SDocumentRunInput SDocumentRunInput::fromBytes(const u8* data, size_t size)
{
	CFuzzBytes bytes(data, size);
	SDocumentRunInput input;
	input.Switches = bytes.byte();
	input.NodeRecords = bytes.take(bytes.word());
	input.EmbeddedFiles = bytes.take(bytes.word());
	// size is never less than what is left, so Choices takes all remaining bytes.
	input.Choices = bytes.take(size);
	return input;
}

std::vector<u8> SDocumentRunInput::toBytes() const
{
	std::vector<u8> bytes(1, Switches);
	appendWithLength(bytes, NodeRecords);
	appendWithLength(bytes, EmbeddedFiles);
	bytes.insert(bytes.end(), Choices.begin(), Choices.end());
	return bytes;
}
