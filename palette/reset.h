// The model put back as it is before start-up: what a test starts from.
#ifndef PALETTE_RESET_H
#define PALETTE_RESET_H

#include "levels.h"

// The store all zero, entry 0 selected, the linear levels, no history,
// the record of the disk all zero; then the given shade mode.
void reset_palette_model(shade_mode mode = shade_normal);

#endif
