// level-palette extract: a palette kept in a ROM or a save state, written
// out in any format.
#include "command.h"
#include "game_place.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"

#include "game/any_state.h"
#include "game/rom.h"
#include "io/paths.h"

namespace {

std::string help() {
  return "Writes a palette kept in a ROM (N lines of 32 bytes at an offset) "
         "or in\n"
         "a save state (GST, BlastEm's or Mednafen's: its colour memory, 64\n"
         "entries), or the entries a palette set (.palset) fills, to OUT, "
         "in any\n"
         "format convert writes.\n" +
         options_help(extract_command);
}

int run(const options &o) {
  const command &c = extract_command;
  if (o.operands.size() != 2)
    return usage_error("extract takes SOURCE and OUT", c);
  const std::string &in = o.operands[0];
  palette_output out;
  int status = exit_ok;
  // The output is planned before the source is read, so a bad OUT ends the command early with the
  // status set here.
  if (!plan_output(o.operands[1], o, c, out, status))
    return status;
  // Standard input and a stream output have no path to compare, so the test covers only two named
  // files.
  if (in != "-" && !out.stream && same_file(in, out.path))
    return failure(out.name, "is the input; extract never writes over it");
  // Sources are told apart in order: palette set, save state, then ROM, which is what remains.
  // Only the ROM uses --offset; the others refuse it.
  if (is_palette_set_input(in)) {
    if (o.offset_set)
      return usage_error("a palette set takes no --offset: its lines give "
                         "the places",
                         c);
    numbered_palette p;
    // OUT gets a plain run of words with no entry numbers, so a set with gaps between its filled
    // entries is refused.
    if (!load(in, o, false, o.from, p) || !words_without_gaps(in, p))
      return exit_failed;
    return write_words(out, std::move(p.words), o);
  }
  std::string bytes;
  if (!read_game_file(in, bytes))
    return exit_failed;
  if (is_any_state_file(in, bytes)) {
    std::string why = any_state_problem(bytes);
    if (!why.empty())
      return failure(shown(in), why);
    if (o.offset_set)
      return usage_error("a save state takes no --offset: its colour memory "
                         "is all four lines",
                         c);
    return write_words(out, any_state_colours(bytes), o);
  }
  if (!rom_place(in, bytes, o, o.offset, o.lines * line_bytes, c, status))
    return status;
  return write_words(out, rom_words(bytes, o.offset, o.lines), o);
}

} // namespace

const command extract_command = {"extract", "[OPTIONS] SOURCE OUT", help, run};
