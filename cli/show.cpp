// level-palette show: a row per entry, its word, levels and colours.
#include "command.h"
#include "inputs.h"
#include "options.h"
#include "zone.h"

#include "io/platform.h"

#include <cstdio>
#include <unistd.h>

namespace {

// Prints a table of palette entries with their levels and their colour in three shades. run fills
// one numbered_palette from either a project section or a file, lets keep_entries narrow it, and
// then prints a row for each entry it has. A section with unreadable files is still printed, but
// the exit status then reports failure.
std::string help() {
  return "Prints one row per entry: entry, line, word, red/green/blue levels, "
         "and\n"
         "the colour in normal, shadow and highlight mode.\n" +
         options_help(show_command);
}

int run(const options &o) {
  const command &c = show_command;
  numbered_palette p;
  // Only the section route can clear this; a file that fails to load ends the run at once.
  bool complete = true;
  if (!o.zone_path.empty() || !o.section.empty()) {
    // A section of a project file: the 64 entries it opens.
    if (o.zone_path.empty() || o.section.empty())
      return usage_error("--zone and --section go together", c);
    if (!o.operands.empty() || o.from_set)
      return usage_error("show --zone takes no FILE and no --from: the "
                         "section names its palette",
                         c);
    opened_zone z;
    if (!open_zone_for(o.zone_path, o.section, z))
      return exit_failed;
    p.words = zone_entries(z);
    complete = z.complete;
    p.first = o.at_set ? o.at : 0;
  } else {
    if (o.operands.size() != 1)
      return usage_error("show takes one FILE", c);
    if (!load(o.operands[0], o, o.from_set, o.from, p))
      return exit_failed;
    number(p, o, o.at_set, o.at, o.operands[0]);
  }
  int status = exit_ok;
  if (!keep_entries(o, p, c, status))
    return status;
  const word_list &words = p.words;
  const size_t first = p.first;
  // Empty operands mean the section route, which has no file to warn about.
  if (!o.operands.empty())
    warn_of_count(o.operands[0], words.size());
  // In auto mode escape codes go only to a terminal, so redirected output stays plain text.
  bool colour = o.color == options::color_always ||
                (o.color == options::color_auto && is_terminal(STDOUT_FILENO));
  // The three leading blanks match the swatch before each row, two coloured spaces and a plain
  // one, and keep the columns aligned.
  char header[96];
  std::snprintf(header, sizeof header,
                "%s%5s %4s %-5s %3s %5s %4s %-7s %-7s %s\n",
                colour ? "   " : "", "entry", "line", "word", "red", "green",
                "blue", "normal", "shadow", "highlight");
  out.put(header);
  for (size_t i = 0; i < words.size(); i++) {
    if (!p.has(i))
      continue; // an entry a palette set does not fill has no row
    uint16_t w = words[i];
    size_t e = first + i;
    rgb normal = word_rgb(w, o.table, shade_normal);
    if (colour) {
      char swatch[48];
      std::snprintf(swatch, sizeof swatch, "\x1b[48;2;%u;%u;%um  \x1b[0m ",
                    normal.red, normal.green, normal.blue);
      out.put(swatch);
    }
    char row[160];
    // Each level is four bits, red lowest: 0x0E24 prints red 4, green 2, blue 14. The field widths
    // repeat those of the header.
    std::snprintf(row, sizeof row, "%5zu %4zu %s %3u %5u %4u %s %s %s\n", e,
                  e / 16, word_text(w).c_str(), unsigned{w & 0x0Fu},
                  unsigned{(w >> 4) & 0x0Fu}, static_cast<unsigned>(w >> 8),
                  rgb_text(normal).c_str(),
                  rgb_text(word_rgb(w, o.table, shade_shadow)).c_str(),
                  rgb_text(word_rgb(w, o.table, shade_highlight)).c_str());
    out.put(row);
  }
  return complete ? exit_ok : exit_failed;
}

} // namespace

const command show_command = {"show", "[OPTIONS] FILE", help, run};
