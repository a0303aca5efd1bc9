// Writes FLTK's user preferences under $HOME so that the file dialog is
// FLTK's own chooser rather than the GTK one, which the tests can drive;
// with the argument "gtk", the GTK one, where GTK is installed.
#include <FL/Fl_Preferences.H>

#include <cstring>

int main(int argc, char **argv) {
  bool gtk = argc > 1 && std::strcmp(argv[1], "gtk") == 0;
  Fl_Preferences fltk(Fl_Preferences::USER, "fltk.org", "fltk");
  Fl_Preferences options(fltk, "options");
  options.set("FNFCUsesGTK", gtk ? 1 : 0);
  fltk.flush();
  return 0;
}
