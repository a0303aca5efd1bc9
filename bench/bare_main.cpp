// The bare program: shows the bare window and runs until it is closed.
#include "bare_window.h"

#include <FL/Fl.H>

int main(int argc, char **argv) {
  make_bare_window().window->show(argc, argv);
  return Fl::run();
}
