#include "start_up.h"

#include "app/editor.h"
#include "palette/palette.h"

#include <csignal>

void start_up(int argc, char **argv) {
  // A log whose reader has gone must not end the editor: its writes fail
  // with EPIPE instead.
  std::signal(SIGPIPE, SIG_IGN);
  set_shade(shade_normal);
  main_window->show(argc, argv);
}
