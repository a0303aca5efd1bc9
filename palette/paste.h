// Writing colour words into the palette from the selected entry on: what a
// paste, an import and a drop of a palette file have in common.
#ifndef PALETTE_PASTE_H
#define PALETTE_PASTE_H

#include "colour_words.h"
#include "places.h"

#include <string>

// Writes the words from entry `at` on (the selected entry when it is -1),
// as they are, as one undo step named `what`. Logs the entries written as
// they are re-rendered, then "pasted N entries from entry E", how many
// words past entry 63 were dropped, and a warning naming the entries with
// bits outside 0x0EEE. Where `gaps` (empty, or one per word) is true, the
// entry keeps its word. The selected entry's levels follow. With `source`,
// each entry written takes its place from it (the word of entry at + i
// from source->offset + 2i; a source of kind none clears them); without,
// entries keep their places, as an edit does. Returns the number of
// entries the words reach.
int paste_words(const word_list &words, const std::string &what, int at = -1,
                const std::vector<bool> &gaps = {},
                const place_source *source = nullptr);

#endif
