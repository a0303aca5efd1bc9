// Everything the operations keep, put back as it is before start-up: what
// a test starts from.
#ifndef OPS_RESET_H
#define OPS_RESET_H

#include "palette/levels.h"

// The palette model as reset_palette_model leaves it, no range selected,
// no art, map or screen shown (drawn as at start), no place to save back
// to, no file length read.
void reset_operations(shade_mode mode = shade_normal);

#endif
