// level-palette: converts, shows, checks and compares Sega Genesis palette
// files for build pipelines, draws and unpacks the console's art, and
// takes palettes from and into ROMs and save states, with the editor's
// own formats, rules and safe save. This file dispatches to the commands,
// one file each.
#include "command.h"
#include "options.h"

#include "io/file_io.h"
#include "io/platform.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#ifndef LEVEL_PALETTE_VERSION
#define LEVEL_PALETTE_VERSION "unknown"
#endif

namespace {

const command *const commands[] = {
    &convert_command, &show_command,     &check_command,   &diff_command,
    &render_command,  &unpack_command,   &extract_command, &patch_command,
    &find_command,    &checksum_command, &frame_command,   &quantise_command,
    &live_command,    &zones_command,    &level_command,   &fade_command};

// What runs: the command and its first operand ("patch rom.bin"), for a
// failure that escapes it.
std::string running = "the command line";

// Runs a command line; what it writes to standard output is buffered.
int run(int argc, char **argv) {
  if (argc < 2)
    return usage_error("no command given");
  std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    out.put(program_usage());
    return exit_ok;
  }
  if (name == "--version") {
    out.put(std::string(program) + " " + LEVEL_PALETTE_VERSION + "\n");
    return exit_ok;
  }
  for (const command *c : commands) {
    if (name != c->name)
      continue;
    options o;
    int status = exit_ok;
    if (!parse_options(argc, argv, 2, *c, o, status))
      return status;
    if (o.help) {
      out.put(std::string("usage: ") + program + " " + c->name + " " +
              c->operands + "\n" + c->help());
      return exit_ok;
    }
    running = c->name;
    if (!o.operands.empty())
      running += " " + printable_name(o.operands[0]);
    return c->run(o);
  }
  return usage_error("unknown command '" + printable_name(name) + "'");
}

} // namespace

std::string program_usage() {
  std::string text;
  for (const command *c : commands)
    text += std::string(text.empty() ? "usage: " : "       ") + program + " " +
            c->name + " " + c->operands + "\n";
  return text + "       " + program +
         " --help | --version\n"
         "Run '" +
         program + " COMMAND --help' for a command's options.\n";
}

// Every command ends by writing out what it buffered: a byte that did not
// get through is a failure, told and exit 1, whatever the command found.
int main(int argc, char **argv) {
  begin_program();
  remove_temporary_files_on_signals();
  int status;
  // Nothing that escapes a command ends the program unsaid.
  try {
    utf8_arguments arguments(argc, argv);
    status = run(arguments.count(), arguments.values());
  } catch (const std::bad_alloc &) {
    std::fprintf(stderr, "%s: %s: not enough memory\n", program,
                 running.c_str());
    status = exit_failed;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s: %s: %s\n", program, running.c_str(), e.what());
    status = exit_failed;
  }
  if (int error = out.flush()) {
    std::fprintf(stderr, "%s: standard output: %s\n", program,
                 std::strerror(error));
    return exit_failed;
  }
  return status;
}
