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
  constexpr size_t help_width = 76;
  std::string text, line = "Formats:";
  const format_info *last = palette_formats().end() - 1;
  for (const format_info &f : palette_formats()) {
    std::string item =
        std::string(f.name) + " (" + f.summary +
        (f.other_name ? std::string(", also .") + f.other_name : "") +
        (&f == last ? ")." : "),");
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

  palette_contents r;
  if (!load(in, o, r))
    return exit_failed;
  word_list words = std::move(r.words);
  size_t first = 0; // convert counts entries from the input's first
  if (!keep_entries(o, words, first, c, status))
    return status;
  warn_of_count(in, words.size());
  return write_words(out, std::move(words), o);
}

} // namespace

const command convert_command = {"convert", "[OPTIONS] IN OUT", help, run};
