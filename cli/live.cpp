// level-palette live: a ROM run in Debian's blastem, its palette buffer in
// RAM changed from standard input while the game runs.
// The operations' failure, before the commands' function of that name.
#include "ops/live.h"

#include "command.h"
#include "options.h"

#include "palette/colour_text.h"
#include "palette/numbers.h"

#include <csignal>
#include <cstdio>

namespace {

// Set by Ctrl+C or a request to end: the link is ended as by "quit", so
// that the emulator is not left stopped on a pipe nobody reads.
volatile std::sig_atomic_t asked_to_end = 0;
void end_asked(int) {
  asked_to_end = 1;
}

std::string help() {
  return "Runs the ROM in Debian's blastem with its remote debugging stub "
         "on a pipe,\n"
         "stopped at the game's vertical interrupt every frame, and writes "
         "each\n"
         "change read from standard input into the game's palette buffer in "
         "RAM,\n"
         "which the game copies to the chip that frame. A line of input is\n"
         "\"[ENTRY:] WORDS\" (the words as a paste takes them, from ENTRY, "
         "or 0), \"read\"\n"
         "(prints the buffer as dc.w lines) or \"quit\". Logs \"live: "
         "blastem PID on ROM\",\n"
         "and \"live: ended\" when the emulator quits.\n" +
         options_help(live_command);
}

// Applies one line of input to the palette; false for "quit". A line
// that holds no colour word says so on standard error.
bool take_line(const std::string &line, word_list &palette) {
  std::string text = line;
  while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  if (text.empty())
    return true;
  if (text == "quit")
    return false;
  if (text == "read") {
    ask_live_read();
    return true;
  }
  size_t first = 0, colon = text.find(':');
  if (colon != std::string::npos) {
    unsigned long long n;
    if (parse_number(text.substr(0, colon), offset_number, n) && n < 64) {
      first = static_cast<size_t>(n);
      text = text.substr(colon + 1);
    }
  }
  word_list words = parse_colour_text(text, linear_levels);
  if (words.empty())
    std::fprintf(stderr, "%s: live: no colour word in: %s\n", program,
                 line.c_str());
  for (size_t i = 0; i < words.size() && first + i < palette.size(); i++)
    palette[first + i] = words[i];
  return true;
}

int run(const options &o) {
  const command &c = live_command;
  if (o.operands.size() != 1)
    return usage_error("live takes one ROM", c);
  uint32_t buffer = static_cast<uint32_t>(o.live_buffer);
  if (!o.buffer_set) {
    const live_game *game = live_game_named(o.live_game);
    if (o.live_game.empty())
      return usage_error(
          "live needs --game " + live_game_names() + " or --buffer ADDRESS", c);
    if (!game)
      return usage_error("--game is " + live_game_names(), c);
    buffer = game->buffer;
  }
  word_list palette(64, 0);
  outcome started = start_live(o.operands[0], buffer, palette);
  if (started.failed.kind != failure_kind::none) {
    std::fprintf(stderr, "%s: %s\n", program,
                 failure_line(started.failed).c_str());
    return exit_failed;
  }
  std::signal(SIGINT, end_asked);
  std::signal(SIGTERM, end_asked);
  std::string input;
  bool reading = true;
  while (live_running()) {
    if (asked_to_end) {
      stop_live();
      return exit_failed;
    }
    int ready = wait_for_child(live.emulator, reading, 500);
    if (reading && (ready & 2)) {
      if (!read_standard_input(input)) {
        reading = false; // the game goes on until the emulator quits
      } else {
        size_t end;
        while ((end = input.find('\n')) != std::string::npos) {
          std::string line = input.substr(0, end);
          input.erase(0, end + 1);
          if (!take_line(line, palette)) {
            stop_live();
            return exit_ok;
          }
        }
      }
    }
    live_served s = serve_live(palette);
    if (s.read) {
      palette = s.words;
      for (size_t line = 0; line < 4; line++)
        std::printf("%s\n",
                    dc_w_line(word_list(s.words.begin() + 16 * line,
                                        s.words.begin() + 16 * line + 16))
                        .c_str());
      std::fflush(stdout);
    }
  }
  return exit_ok;
}

} // namespace

const command live_command = {"live", "[OPTIONS] ROM", help, run};
