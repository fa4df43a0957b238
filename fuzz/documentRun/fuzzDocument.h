#ifndef HX_FUZZ_DOCUMENT_H
#define HX_FUZZ_DOCUMENT_H

#include "fuzz/documentRun/SDocumentRunInput.h"

#include <irrTypes.h>

#include <string>
#include <vector>

//! The document a fuzzing input is played as: a small valid skeleton of two scenes, the start
//! scene "Hall" (the camera "camera" walking on the default keys, the cube "crate", a physics
//! body when physics is switched on, and the overlay "panel") and "Yard" (the cube "post"); the
//! input's node records join the hall's node tree, its embedded files chunk follows the document
//! chunk, and script is the global script.
std::vector<irr::u8> buildFuzzDocument(const SDocumentRunInput& input, const std::string& script);

#endif
