// Questions the editor asks in a dialog of its own.
#ifndef FILES_DIALOGS_H
#define FILES_DIALOGS_H

#include <cstddef>
#include <string>

// The title of the unsaved-changes question's window.
constexpr const char *quit_dialog_title = "level editor: unsaved changes";

// Asks whether to quit although the palette has changes that are not saved;
// true for "Quit without saving", false for "Cancel" (the default, also
// Return, Escape and closing the dialog).
bool ask_quit_without_saving();

// The title of the Set colour dialog's window.
constexpr const char *set_colour_dialog_title = "level editor: set colour";

// Asks for a colour word for entry `entry`, the field holding `current`;
// true with the text typed for OK (or Return), false for Cancel (also
// Escape and closing the dialog).
bool ask_colour_text(int entry, const std::string &current, std::string &text);

// The title of the dialog that asks where in a ROM a palette is.
constexpr const char *rom_place_dialog_title = "level editor: palette in ROM";

// Asks for the offset of a palette in a ROM ($1A2C0, 0x1A2C0 or decimal),
// the first line it fills and how many lines; false for Cancel. An offset
// that cannot be read is asked again, with the reason.
bool ask_rom_place(size_t &offset, int &first_line, int &lines);

class Fl_Widget;
// Edit menu: Set colour..., the dialog, then the typed word written to the
// selected entry.
void set_colour_cb(Fl_Widget *w, void *);

#endif
