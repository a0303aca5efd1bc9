// The editor's entry: normal shade mode, show the window, run until closed.
#include "app/editor.h"
#include "palette/palette.h"

#include <FL/Fl.H>

int main(int argc, char **argv) {
  set_shade(shade_normal);
  main_window->show(argc, argv);
  return Fl::run();
}
