// The editor's entry: start up, run until the window is closed.
#include "app/start_up.h"
#include "files/live_files.h"
#include "io/platform.h"
#include "view/refresh.h"

#include <FL/Fl.H>

int main(int argc, char **argv) {
  utf8_arguments arguments(argc, argv);
  int status;
  if (!start_up(arguments.count(), arguments.values(), status))
    return status; // --help or --version: no window
  // An event whose handling lets an exception escape is reported, and the
  // editor goes on.
  for (;;) {
    try {
      int status = Fl::run();
      end_live_link(); // an emulator linked quits with the editor
      return status;
    } catch (...) {
      report_escape("handling an event");
    }
  }
}
