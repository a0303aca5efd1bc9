// What the windows show over the palette: the cycles playing and the step
// of a fade, composed in one place.
#ifndef OPS_SHOWN_H
#define OPS_SHOWN_H

#include "ops/result.h"

// Shows over the palette what the playing cycles and the fade shown put
// there, and the palette itself where they put nothing: a change of the
// entries whose shown colour changed (only what is shown).
change compose_shown();
// After a change of the palette, what is shown over it follows (a fade of
// an entry whose word changed, a frame edited while it plays): the change
// with the entries whose shown colour changed besides.
change with_shown(change c);

#endif
