#ifndef HX_S_DOCUMENT_RUN_INPUT_H
#define HX_S_DOCUMENT_RUN_INPUT_H

#include <irrTypes.h>

#include <cstddef>
#include <vector>

//! What one input of the document-run fuzzer holds, in this order: a byte of switches, the node
//! records (a u32 length, then the bytes), the embedded files chunk (likewise), and the bytes
//! that choose the input events and the global script. Any bytes can be read as one: lengths
//! are cut to what is there.
struct SDocumentRunInput
{
	enum E_SWITCH
	{
		//! The player runs in its test mode: the debug console, Escape closes.
		ES_DEBUG = 1,
		//! The document's publishing settings switch physics on.
		ES_PHYSICS = 2
	};

	irr::u8 Switches = 0;
	//! Node records (chunks tagged 9) for the start scene's node tree.
	std::vector<irr::u8> NodeRecords;
	//! A whole embedded files chunk, header included, as a document holds it after its document chunk.
	std::vector<irr::u8> EmbeddedFiles;
	std::vector<irr::u8> Choices;

	static SDocumentRunInput fromBytes(const irr::u8* data, size_t size);
	std::vector<irr::u8> toBytes() const;
};

#endif
