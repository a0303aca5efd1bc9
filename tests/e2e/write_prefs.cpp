// Writes FLTK's user preferences under $HOME so that the file dialog is
// FLTK's own chooser rather than the GTK one, which the tests can drive.
#include <FL/Fl_Preferences.H>

int main() {
  Fl_Preferences fltk(Fl_Preferences::USER, "fltk.org", "fltk");
  Fl_Preferences options(fltk, "options");
  options.set("FNFCUsesGTK", 0);
  fltk.flush();
  return 0;
}
