/*
 * Copies a list of words into consecutive entries as one undo step, cutting the list at the end of
 * the palette. The writing happens inside a transaction's scope; the selected entry's levels and
 * the summary lines follow once the step has ended.
 */
#include "paste.h"

#include "history.h"
#include "log.h"
#include "palette.h"

int paste_words(const word_list &words, const std::string &what, int at,
                const std::vector<bool> &gaps, const place_source *source) {
  int first = at >= 0 && at < palette_entries ? at : selected_entry;
  int room = palette_entries - first;
  // Ten words from entry 60 on find room for 4: written is 4, and 6 are reported as dropped.
  int written = static_cast<int>(words.size()) < room
                    ? static_cast<int>(words.size())
                    : room;
  std::string stray;
  int kept = 0; // places whose entries keep their words
  {
    transaction step(what);
    for (int i = 0; i < written; i++) {
      int e = first + i;
      if (static_cast<size_t>(i) < gaps.size() &&
          gaps[static_cast<size_t>(i)]) {
        kept++; // an operand that is not a colour word keeps its place
        continue;
      }
      write_entry(e, words[i]);
      if (source) {
        // set_places is called for one entry at a time, so the offset is moved on here, 2 bytes a
        // word, gaps included.
        place_source one = *source;
        one.offset += 2 * static_cast<uint32_t>(i);
        set_places(e, 1, one);
      }
      // Stray bits only cause the warning; the word has been stored with them.
      if (words[i] & ~word_bits)
        stray += (stray.empty() ? "" : ", ") + std::to_string(e);
    }
  }
  select_entry(selected_entry); // its levels may have changed
  log_line("pasted %d %s from entry %d", written - kept,
           written - kept == 1 ? "entry" : "entries", first);
  size_t dropped = words.size() - static_cast<size_t>(written);
  if (dropped)
    log_line("dropped %zu colour %s past entry %d", dropped,
             dropped == 1 ? "word" : "words", palette_entries - 1);
  if (!stray.empty())
    log_line("warning: bits outside 0x0EEE in %s %s",
             stray.find(',') == std::string::npos ? "entry" : "entries",
             stray.c_str());
  // Gaps count here, unlike in the logged number.
  return written;
}
