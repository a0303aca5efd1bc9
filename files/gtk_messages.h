// The GTK file dialog's own warnings, kept off the terminal.
#ifndef FILES_GTK_MESSAGES_H
#define FILES_GTK_MESSAGES_H

// When the toolkit has loaded GLib for its GTK file dialog, sends GLib's
// messages (GTK's warnings and criticals among them) nowhere, so that
// the terminal shows only the editor's own lines; a fatal error still
// says why the program ends. Once is enough; without GLib (FLTK's own
// dialog, Windows) it does nothing, and it never loads GLib itself.
void quiet_gtk_messages();

#endif
