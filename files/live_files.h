// The Palette menu's live items: Send to emulator... (a ROM, then where the
// game keeps its palette) and Read from emulator; the stub's pipe served
// from the toolkit's event loop, never blocking the window.
#ifndef FILES_LIVE_FILES_H
#define FILES_LIVE_FILES_H

#include <string>

class Fl_Widget;

// The title of the question for the palette buffer's address.
constexpr const char *live_buffer_question =
    "Palette buffer in RAM ($FFFB00 in Sonic 1 and Sonic 2):";

// Palette/Send to emulator...: the file dialog for a ROM, the buffer's
// address, then blastem started on it, every later change of the palette
// written into the running game.
void send_to_emulator_cb(Fl_Widget *w, void *);
// Palette/Read from emulator: the game's palette buffer into the palette
// as one undo step, at the next frame.
void read_from_emulator_cb(Fl_Widget *w, void *);
// Starts the link on a ROM with the palette buffer at `buffer`, serving
// it from the event loop (what Send to emulator does once it has asked).
void start_live_link(const std::string &rom, unsigned long buffer);
// Ends the link and its serving (quietly: without "live: ended", as a
// reset does).
void end_live_link(bool quietly = false);
// Whether Read from emulator has anything to do.
bool emulator_linked();

#endif
