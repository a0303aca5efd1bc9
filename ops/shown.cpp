#include "shown.h"

#include "ops/cycles.h"
#include "ops/fade.h"
#include "palette/shown.h"

change compose_shown() {
  uint16_t words[palette_entries];
  for (int e = 0; e < palette_entries; e++)
    words[e] = static_cast<uint16_t>(palette_data[2 * e] << 8 |
                                     palette_data[2 * e + 1]);
  std::bitset<palette_entries> over;
  put_played_words(words, over);
  put_fade_words(words, over);
  change c;
  c.rendered = over.any() ? show_over_store(words, over) : show_store();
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
