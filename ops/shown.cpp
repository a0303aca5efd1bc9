/*
 * Builds two sets of words, for the working and the waiting palette, lays the cycles' and the
 * fade's words over them, and hands each set on with a mark of the entries laid over.
 */
#include "shown.h"

#include "ops/cycles.h"
#include "ops/fade.h"
#include "palette/colour_words.h"
#include "palette/shown.h"
#include "palette/water.h"

change compose_shown() {
  uint16_t words[palette_entries], waiting[palette_entries];
  for (int e = 0; e < palette_entries; e++) {
    words[e] = word_of(palette_data + 2 * e);
    waiting[e] = word_of(palette_waiting().bytes + 2 * e);
  }
  std::bitset<palette_entries> over, waiting_over;
  put_played_words(words, over, waiting, waiting_over);
  // Gets the words with the played frames already in them, so the order of these two calls
  // matters.
  put_fade_words(words, over);
  if (water_palette_open())
    put_fade_words(waiting, waiting_over);
  change c;
  c.rendered = over.any() ? show_over_store(words, over) : show_store();
  c.waiting = show_over_waiting(waiting, waiting_over);
  c.shown = true;
  c.repaint = c.rendered.any();
  return c;
}

change with_shown(change c) {
  if (!shown_over_store() || c.shown || c.rendered.none())
    return c;
  change s = compose_shown();
  c.rendered |= s.rendered;
  return c;
}
