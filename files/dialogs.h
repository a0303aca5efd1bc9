// Questions the editor asks in a dialog of its own.
#ifndef FILES_DIALOGS_H
#define FILES_DIALOGS_H

// The title of the unsaved-changes question's window.
constexpr const char *quit_dialog_title = "level editor: unsaved changes";

// Asks whether to quit although the palette has changes that are not saved;
// true for "Quit without saving", false for "Cancel" (the default, also
// Return, Escape and closing the dialog).
bool ask_quit_without_saving();

#endif
