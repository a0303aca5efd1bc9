// level-palette convert: a palette file from one format into another.
#include "command.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"

#include "io/paths.h"

namespace {

// "Formats: bin (raw words), asm (dc.w, also .s), ...", from the format
// table, in lines of at most help_width characters.
std::string formats_help() {
  // Items are joined greedily and never split, so an item longer than help_width still gets a line
  // to itself.
  constexpr size_t help_width = 76;
  std::string text, line = "Formats:";
  // The address of the table's last row, compared with &f below so that only that item ends in
  // ")." and not "),". The table must not be empty.
  const format_info *last = palette_formats().end() - 1;
  for (const format_info &f : palette_formats()) {
    std::string item =
        std::string(f.name) + " (" + f.summary +
        (f.other_name ? std::string(", also .") + f.other_name : "") +
        (&f == last ? ")." : "),");
    // The 1 is the joining space: a line of 60 characters takes an item of 15 (76 in all), while
    // one of 16 starts the next line.
    if (line.size() + 1 + item.size() > help_width) {
      text += line + "\n";
      line = item;
    } else {
      line += " " + item;
    }
  }
  return text + line + "\n";
}

std::string help() {
  return "Converts a palette file between formats. IN or OUT may be '-' for\n"
         "standard input or output (text formats only when it is a "
         "terminal).\n" +
         formats_help() + options_help(convert_command) +
         "The output is written through a temporary file and never over IN.\n";
}

int run(const options &o) {
  const command &c = convert_command;
  if (o.operands.size() != 2)
    return usage_error("convert takes IN and OUT", c);
  const std::string &in = o.operands[0];
  palette_output out;
  int status = exit_ok;
  if (!plan_output(o.operands[1], o, c, out, status))
    return status;
  if (in != "-" && !out.stream && same_file(in, out.path))
    return failure(out.name, "is the input; convert never writes over it");

  numbered_palette p;
  if (!load(in, o, o.from_set, o.from, p))
    return exit_failed;
  // convert counts entries from the input's first, but a palette set's
  // entries keep the numbers its lines give them.
  if (p.filled.empty())
    p.first = 0;
  if (!keep_entries(o, p, c, status))
    return status;
  if (!words_without_gaps(in, p))
    return exit_failed;
  warn_of_count(in, p.words.size());
  return write_words(out, std::move(p.words), o);
}

} // namespace

const command convert_command = {"convert", "[OPTIONS] IN OUT", help, run};
