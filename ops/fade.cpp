/*
 * Keeps one shown fade and calls compose_shown whenever it is set or hidden. put_fade_words then
 * lays the faded entries over the words it is handed, without writing the palette itself.
 */
#include "fade.h"

#include "ops/shown.h"
#include "palette/log.h"

fade_view shown_fade;

change show_fade(fade_kind kind, int first, int end, int step) {
  if (first < 0 || end > 64 || first >= end)
    return {};
  if (step < 0)
    step = 0;
  if (step > fade_steps)
    step = fade_steps;
  // Compared before the view is overwritten below, as afterwards no difference could be seen.
  if (!shown_fade.shown || kind != shown_fade.kind ||
      first != shown_fade.first || end != shown_fade.end)
    log_line("fade: %s, entries %d to %d", fade_kind_name(kind), first,
             end - 1);
  shown_fade = {true, kind, first, end, step};
  return compose_shown();
}

change hide_fade() {
  if (!shown_fade.shown)
    return {};
  shown_fade.shown = false;
  return compose_shown();
}

void put_fade_words(uint16_t words[64], std::bitset<64> &over) {
  if (!shown_fade.shown)
    return;
  uint16_t faded[64];
  fade_at_step(shown_fade.kind, words, shown_fade.first, shown_fade.end,
               shown_fade.step, faded);
  for (int e = shown_fade.first; e < shown_fade.end; e++) {
    words[e] = faded[e];
    over.set(static_cast<size_t>(e));
  }
}
