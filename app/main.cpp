// The editor's entry: start up, run until the window is closed.
#include "app/start_up.h"

#include <FL/Fl.H>

int main(int argc, char **argv) {
  start_up(argc, argv);
  return Fl::run();
}
