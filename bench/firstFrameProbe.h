#ifndef HX_FIRST_FRAME_PROBE_H
#define HX_FIRST_FRAME_PROBE_H

//! The probe library, preloaded into a program, ends it with this status right after the
//! program presented the frame numbered in FIRST_FRAME_PROBE_FRAME_VARIABLE (from 1; 1 when unset).
const int FIRST_FRAME_PROBE_EXIT_STATUS = 93;
#define FIRST_FRAME_PROBE_FRAME_VARIABLE "HELIXPANE_PROBE_FRAME"

#endif
