#ifndef HX_SCRIPT_FILE_TEXT_H
#define HX_SCRIPT_FILE_TEXT_H

// How file bytes become script texts. Script texts reach natives as UTF-8 and are written
// as such, so that a text written reads back as itself.

#include <cstddef>
#include <string>

//! The text of a file's bytes, as UTF-8: UTF-16 after a byte-order mark (FF FE little-endian,
//! FE FF big-endian) is converted, valid UTF-8 is kept, anything else is taken as 8-bit text
//! (files of earlier versions hold one byte per character). Valid UTF-8 without a zero
//! character therefore reads as itself. The text ends at its first zero character; cutAtZero
//! tells whether anything followed it.
std::string decodeFileText(const unsigned char* data, std::size_t size, bool& cutAtZero);

#endif
