#include "start_up.h"

#include "app/editor.h"
#include "io/file_io.h"
#include "io/platform.h"
#include "ops/art.h"
#include "ops/open_files.h"
#include "palette/palette.h"
#include "view/art_view.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Splits the command line: the toolkit's switches (with their values) stay
// in `toolkit`, behind the program's name; the other arguments are the
// files to open. An unknown switch gets the toolkit's usage text, as it
// always has, and start-up goes on; "--" ends the switches.
std::vector<std::string> split_command_line(int argc, char **argv,
                                            std::vector<char *> &toolkit,
                                            std::string &art) {
  std::vector<std::string> files;
  bool unknown = false;
  toolkit.assign(argv, argv + (argc > 0 ? 1 : 0));
  int i = 1;
  while (i < argc) {
    const char *a = argv[i];
    if (std::strcmp(a, "--") == 0) {
      for (i++; i < argc; i++)
        files.push_back(argv[i]);
      break;
    }
    if (std::strcmp(a, "--art") == 0 && i + 1 < argc) {
      art = argv[i + 1]; // the last one wins
      i += 2;
      continue;
    }
    if (std::strncmp(a, "--art=", 6) == 0) {
      art = a + 6;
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
    files.push_back(a);
    i++;
  }
  if (unknown)
    Fl::error("options are:\n%s", Fl::help);
  toolkit.push_back(nullptr);
  return files;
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

void start_up(int argc, char **argv) {
  // A log whose reader has gone must not end the editor: its writes fail
  // instead.
  begin_program();
  ignore_broken_pipes();
  // A save that Ctrl+C, SIGTERM or SIGHUP ends leaves no temporary file.
  remove_temporary_files_on_signals();
  Fl::fatal = fatal_error;
  set_shade(shade_normal);
  std::vector<char *> toolkit;
  std::string art;
  std::vector<std::string> files = split_command_line(argc, argv, toolkit, art);
  main_window->show(static_cast<int>(toolkit.size()) - 1, toolkit.data());
  for (const std::string &file : files)
    run_operation("opening " + printable_name(file),
                  [&] { return open_path(file); });
  if (!art.empty()) {
    show_art_window_cb(nullptr, nullptr);
    run_operation("opening art " + printable_name(art),
                  [&] { return open_art(art, art_format::raw); });
  }
}
