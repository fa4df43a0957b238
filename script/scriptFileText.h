#ifndef HX_SCRIPT_FILE_TEXT_H
#define HX_SCRIPT_FILE_TEXT_H

// How script texts become file bytes and back. Script texts reach natives as UTF-8.

#include <cstddef>
#include <string>

//! The text of a file's bytes, as UTF-8: UTF-16 after a byte-order mark (FF FE little-endian,
//! FE FF big-endian) is converted, valid UTF-8 is kept, anything else is taken as 8-bit text.
//! The text ends at its first zero character; cutAtZero tells whether anything followed it.
std::string decodeFileText(const unsigned char* data, std::size_t size, bool& cutAtZero);

//! The bytes a script text is written as: one byte per character when every character fits
//! in one, else the UTF-8 text itself, so that no character is lost.
std::string encodeFileText(const std::string& utf8);

#endif
