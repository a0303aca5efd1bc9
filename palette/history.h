// The edit history of palette_data, for undo and redo, and the record of
// which bytes are as they were last read from or written to a file.
#ifndef PALETTE_HISTORY_H
#define PALETTE_HISTORY_H

#include <cstddef>
#include <exception>
#include <string>

// The history keeps this many steps; beyond it the oldest are dropped.
constexpr size_t history_limit = 10000;

// Opens a step of the user's: what palette_data holds now is what undoing
// it returns to. A step that is open already is ended first. `what` names
// the change in the log ("green of entry 5", "loading file /x.bin").
void begin_step(const std::string &what);
// Ends the open step. It becomes undoable if it changed any byte; a new
// step drops what could have been redone. Does nothing with no step open.
void end_step();
// True while a step is open (a slider drag, between press and release).
bool step_open();

// Takes back the open step: palette_data goes back to what it held when
// the step opened (the entries that changed re-rendered), and no step is
// kept. Does nothing with no step open.
void abandon_step();

// One undo step for as long as it lives: its constructor opens the step and
// its destructor ends it, so that no load, paste or import can leave a
// step open. Left by an exception, it takes the step back instead: a half
// done operation leaves nothing behind.
class transaction {
public:
  explicit transaction(const std::string &what)
      : exceptions_(std::uncaught_exceptions()) {
    begin_step(what);
  }
  ~transaction() {
    if (std::uncaught_exceptions() > exceptions_)
      abandon_step();
    else
      end_step();
  }
  transaction(const transaction &) = delete;
  transaction &operator=(const transaction &) = delete;

private:
  int exceptions_; // uncaught when it opened
};

bool can_undo();
bool can_redo();
// Puts palette_data back as it was before the last step: logs "undo: " and
// what it was, re-renders the entries whose words change, and selects the
// first of them. An open step is ended first. False if there was nothing.
bool undo_step();
// The mirror of undo_step, logging "redo: ".
bool redo_step();
// The number of steps that can be undone.
size_t undo_depth();
// Forgets every step.
void clear_history();

// Records that bytes start to end - 1 of palette_data are as a file holds
// them now (just read from it or written to it).
void mark_on_disk(int start, int end);
// True when any byte of palette_data differs from the record, or the
// waiting water palette from its own.
bool unsaved_changes();
// True when entry e's word differs from the record.
bool entry_unsaved(int e);
// Back to the start: the record is all zero, as the palette is.
void clear_disk_record();
// Exchanges the record with another palette's (the water palette's, as
// the working palette changes).
void swap_disk_record(uint8_t (&other)[128]);

#endif
