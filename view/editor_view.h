// What the editor window does with events beyond its own handle().
#ifndef VIEW_EDITOR_VIEW_H
#define VIEW_EDITOR_VIEW_H

class Fl_Window;

// Asks for the clipboard's text, which the window takes as a paste (not as
// the data of a drop).
void paste_from_clipboard();
// Handles every event before the toolkit dispatches it, so that the end of
// a slider drag (its release, which goes straight to the slider) ends the
// drag's undo step.
int dispatch_event(int event, Fl_Window *window);

#endif
