#ifndef HX_C_SCRIPT_VALUE_WRITER_H
#define HX_C_SCRIPT_VALUE_WRITER_H

#include "fuzz/documentRun/CFuzzBytes.h"

#include <irrTypes.h>

#include <initializer_list>
#include <string>

//! Writes the argument expressions of generated script calls, drawn from a fuzzer's bytes: names
//! the document knows next to wrong ones, hostile numbers (NaN, infinities, huge, negative,
//! 2^31 to 2^32), long and odd texts, vectors that are none, and handles of nodes that may have
//! gone. Every expression is ASCII and complete whatever the bytes, and the file names it writes
//! stay in the working directory.
class CScriptValueWriter
{
public:
	explicit CScriptValueWriter(CFuzzBytes& bytes) : Bytes(bytes) {}

	//! An expression of the kind an argument letter of SScriptApiCall names:
	//! n node, c camera, N node name, i integer, f number, b truth, v vector, C colour,
	//! p node property name, x property value, m material property name, s text, X anything,
	//! F file name, T texture, W working directory, O sound, S scene, A animation, K key,
	//! V variable, E event function name, a game character command, h shader, k shader callback.
	std::string write(irr::c8 kind);

	//! A file name of the working directory: no folder above it or beside it is ever named.
	std::string fileName();
	//! A number, whole or not, often one a reader must not trust.
	std::string number();
	//! A whole number, mostly small, sometimes hostile.
	std::string integer();
	//! A text literal of ASCII characters that stands for text as it is.
	static std::string quote(const std::string& text);
	//! The parts one after the other. A braced list is evaluated in order, so the choices the
	//! bytes make come in the order they are written, whichever compiler built the writer.
	static std::string joined(std::initializer_list<std::string> parts);

private:
	std::string node();
	std::string hostileNumber();
	std::string vector();
	std::string text();
	std::string anything();
	std::string propertyValue();
	//! One of the entries, written as a text literal.
	std::string pick(const irr::c8* const* entries, irr::u32 count);
	template <irr::u32 N>
	std::string pick(const irr::c8* const (&entries)[N])
	{
		return pick(entries, N);
	}

	CFuzzBytes& Bytes;
};

#endif
