// File/Import art...: a true-colour PNG reduced to the palette lines, the
// lines written into the palette as one undo step, the result shown in
// the art window as a map of its tiles.
#ifndef OPS_IMPORT_ART_H
#define OPS_IMPORT_ART_H

#include "art/quantise.h"
#include "ops/result.h"

#include <string>

// How a picture is brought in: the lines it is given (first to last), its
// dither, and whether the palette's other lines stay as they are for the
// tiles they show (else the tiles use the given lines only).
struct art_import {
  int first_line = 0, last_line = 3;
  dither_kind dither = dither_kind::none;
  bool keep_other_lines = false;
};

// What the last import was given: the next question's defaults.
extern art_import last_art_import;

// Reads a PNG and reduces it at the level table in use, after "importing
// art PATH"; writes the given lines' words as one undo step (an import:
// no place to save back) and shows the picture in the art window as a
// map of its tiles, logging "imported art PATH: W x H, T tiles (U unique),
// lines A to B, error E". A file that cannot be read, is not a PNG libpng
// takes, or needs more tiles than a map names changes nothing.
outcome import_art(const std::string &path, const art_import &how);

#endif
