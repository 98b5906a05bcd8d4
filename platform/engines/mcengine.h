// The masonry-wall engines: the compression, eccentricity, shear and
// basement-wall checks of one storey's wall under the loads of the storey
// above (simplified method, module "M1"; exact method, "M2") under three
// norm families. They are stand-ins, not a certified design.
//
// An engine reads the position document as the masonry-wall plug-in writes
// it: the root's "modulename", "info"/"norm" and the sections of "input"
// ("steu", "geso", "gesu", "nago", "hobe", "fireEC"). It replaces the
// root's "result" by a fresh one with the head the wall-details engines
// write ("abbruch", "message", "nNode", "nElem", the printout as "rtf")
// and the result blocks of its family directly under "result". A wall that
// cannot be computed gets no blocks; "abbruch" is then 1 and "message"
// names the value. docs/engines.md gives every formula with its clause.
#pragma once

#include "mdengine.h"

// Runs one engine on the document. Returns at once when doc is no document;
// never throws.
void McCalcRun(int doc, int flag, MdFamily family) noexcept;
