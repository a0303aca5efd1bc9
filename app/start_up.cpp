#include "start_up.h"

#include "app/editor.h"
#include "io/file_io.h"
#include "io/platform.h"
#include "ops/art.h"
#include "ops/open_files.h"
#include "ops/zone.h"
#include "palette/palette.h"
#include "view/art_view.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifndef LEVEL_EDITOR_VERSION
#define LEVEL_EDITOR_VERSION "unknown"
#endif

namespace {

void take_art(command_line &line, const char *value) {
  line.art = value; // the last one wins
}

void take_zone(command_line &line, const char *value) {
  line.zone = value; // the section of each project file named
}

void take_help(command_line &line, const char *) {
  line.help = true;
}

void take_version(command_line &line, const char *) {
  line.version = true;
}

// clang-format off
const std::vector<editor_option> option_rows = {
    // name, alias, value, help, where it goes
    {"--art", nullptr, "FILE",
     "opens the art window with the tiles of FILE; the last one counts",
     take_art},
    {"--zone", nullptr, "SECTION",
     "opens that section of each project file (.ini) named", take_zone},
    {"--help", "-h", nullptr, "prints this text and exits", take_help},
    {"--version", nullptr, nullptr, "prints the version and exits",
     take_version},
};
// clang-format on

// The row an argument names, with its value: "--art FILE" or
// "--art=FILE" (moving i past the value); null for any other argument, and
// for an option whose value is missing.
const editor_option *option_of(int argc, char **argv, int &i,
                               const char *&value) {
  const char *a = argv[i];
  for (const editor_option &o : option_rows) {
    size_t n = std::strlen(o.name);
    bool named = std::strcmp(a, o.name) == 0 ||
                 (o.alias && std::strcmp(a, o.alias) == 0);
    if (!o.value) {
      if (!named)
        continue;
      value = nullptr;
      return &o;
    }
    if (std::strncmp(a, o.name, n) == 0 && a[n] == '=') {
      value = a + n + 1;
      return &o;
    }
    if (named && i + 1 < argc) {
      value = argv[++i];
      return &o;
    }
  }
  return nullptr;
}

// Splits the command line: the toolkit's switches (with their values) stay
// in `toolkit`, behind the program's name; the editor's own options fill
// `line`; the other arguments are the files to open. An unknown switch
// gets the toolkit's usage text, as it always has, and start-up goes on
// (unless the usage was asked for); "--" ends the switches.
command_line split_command_line(int argc, char **argv,
                                std::vector<char *> &toolkit) {
  command_line line;
  bool unknown = false;
  toolkit.assign(argv, argv + (argc > 0 ? 1 : 0));
  int i = 1;
  while (i < argc) {
    const char *a = argv[i];
    if (std::strcmp(a, "--") == 0) {
      for (i++; i < argc; i++)
        line.files.push_back(argv[i]);
      break;
    }
    const char *value = nullptr;
    if (const editor_option *o = option_of(argc, argv, i, value)) {
      o->take(line, value);
      i++;
      continue;
    }
    if (a[0] == '-' && a[1] != '\0') {
      int from = i;
      if (Fl::arg(argc, argv, i) == 0) { // moves i past what it took
        unknown = true;
        i++;
        continue;
      }
      toolkit.insert(toolkit.end(), argv + from, argv + i);
      continue;
    }
    line.files.push_back(a);
    i++;
  }
  if (unknown && !line.help && !line.version)
    Fl::error("options are:\n%s", Fl::help);
  toolkit.push_back(nullptr);
  return line;
}

// Writes the usage or the version to standard output; the exit status.
int print_and_end(const std::string &text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "level-editor: standard output: %s\n",
                 std::strerror(errno));
    return 1;
  }
  return 0;
}

// The toolkit's fatal errors, as it words them, and for the one a newcomer
// meets first, no X display, how to get one.
void fatal_error(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  if (std::strncmp(format, "Can't open display", 18) == 0)
    std::fputs("level-editor needs an X display. On a machine without one, "
               "run it under Xvfb: xvfb-run level-editor (or xvfb-run make "
               "run)\n",
               stderr);
  std::exit(1);
}

} // namespace

const std::vector<editor_option> &editor_options() {
  return option_rows;
}

std::string usage_text() {
  std::string text =
      "usage: level-editor [OPTION]... [TOOLKIT SWITCH]... [--] [FILE]...\n"
      "Edits the colour palettes of Sega Genesis games. Each FILE opens once "
      "the\n"
      "window shows, as a file dropped on it would: a raw palette, a palette "
      "set\n"
      "(.palset), a save state, a project file of zones (.ini, its sections "
      "listed\n"
      "to choose one), or a palette file of another tool.\n"
      "\n"
      "Options:\n";
  // Each option's names and value, then its help, in one column (at most
  // 12 characters in); names longer than that have their help on the next
  // line, in the column.
  constexpr size_t most_width = 12;
  std::vector<std::string> names;
  size_t width = std::strlen("--");
  for (const editor_option &o : option_rows) {
    std::string n = o.alias ? std::string(o.alias) + ", " + o.name : o.name;
    if (o.value)
      n += std::string(" ") + o.value;
    if (n.size() <= most_width)
      width = std::max(width, n.size());
    names.push_back(n);
  }
  auto row = [&](const std::string &n, const char *help) {
    if (n.size() > width)
      text += "  " + n + "\n" + std::string(width + 4, ' ') + help + "\n";
    else
      text += "  " + n + std::string(width - n.size() + 2, ' ') + help + "\n";
  };
  for (size_t i = 0; i < option_rows.size(); i++)
    row(names[i], option_rows[i].help);
  row("--", "ends the options: every argument after it is a FILE");
  text += "\n"
          "Toolkit switches (FLTK's; an unknown one prints this list and the "
          "editor\n"
          "starts all the same):\n";
  text += Fl::help;
  if (text.back() != '\n')
    text += '\n';
  return text;
}

std::string version_text() {
  return std::string("level-editor ") + LEVEL_EDITOR_VERSION + "\n";
}

bool start_up(int argc, char **argv, int &status) {
  // A log whose reader has gone must not end the editor: its writes fail
  // instead.
  begin_program();
  ignore_broken_pipes();
  // A save that Ctrl+C, SIGTERM or SIGHUP ends leaves no temporary file.
  remove_temporary_files_on_signals();
  Fl::fatal = fatal_error;
  set_shade(shade_normal);
  std::vector<char *> toolkit;
  command_line line = split_command_line(argc, argv, toolkit);
  // The usage and the version need no window, nor a display.
  if (line.help || line.version) {
    status = print_and_end(line.help ? usage_text() : version_text());
    return false;
  }
  main_window->show(static_cast<int>(toolkit.size()) - 1, toolkit.data());
  bool zone_opened = false;
  for (const std::string &file : line.files) {
    // A project file with --zone opens that section; without, its sections
    // are listed to choose one.
    bool section = !line.zone.empty() && is_zone_name(file);
    zone_opened = zone_opened || section;
    run_operation("opening " + printable_name(file), [&] {
      return section ? open_zone(file, line.zone) : open_path(file);
    });
  }
  if (!line.zone.empty() && !zone_opened)
    log_failure({failure_kind::zone_failed, 0,
                 "--zone " + printable_name(line.zone) +
                     ": no project file (.ini) is named"});
  if (!line.art.empty()) {
    show_art_window_cb(nullptr, nullptr);
    run_operation("opening art " + printable_name(line.art),
                  [&] { return open_art(line.art, art_format::raw); });
  }
  status = 0;
  return true;
}
