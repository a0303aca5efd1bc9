// Another program run beside this one, its standard input and output
// through pipes to us: the emulator a live link drives. One file per
// system: child_process_posix.cpp, and child_process_windows.cpp, where no
// such program is started.
#ifndef IO_CHILD_PROCESS_H
#define IO_CHILD_PROCESS_H

#include <string>
#include <vector>

struct child_process {
  int pid = -1;
  int to_child = -1;   // its standard input (blocking)
  int from_child = -1; // its standard output (never blocks: read what came)
};

// Starts `program` with `arguments` and HOME set to `home`, its standard
// error into the file `error_path`: "" and the child, or why it could not
// start (the program missing, no pipe, no process). On Linux the child is
// ended when this program ends.
std::string start_child(const std::string &program,
                        const std::vector<std::string> &arguments,
                        const std::string &home, const std::string &error_path,
                        child_process &child);
// True once the child has ended (it is reaped then, without waiting).
bool child_ended(child_process &child);
// Ends the child: asked to, then made to if it has not gone in 2 s; its
// pipes are closed.
void end_child(child_process &child);
// Reads what has come from the child without waiting: the bytes are
// appended; false when its output has closed.
bool read_from_child(child_process &child, std::string &bytes);
// Waits at most `ms` milliseconds for the child's output, and with
// `standard_input` for the program's own input too: bit 1 when the child
// has written (or closed), bit 2 when the input has (or has ended).
int wait_for_child(child_process &child, bool standard_input, int ms);
// Reads what the program's standard input holds now (after wait_for_child
// said so): false at its end.
bool read_standard_input(std::string &bytes);
// Writes all of text to the child; false when it cannot take it.
bool write_to_child(child_process &child, const std::string &text);
// A new folder of this program's own under the system's temporary folder
// ("" when none could be made).
std::string new_temporary_folder(const std::string &prefix);
// Makes a folder (true when it is there now).
bool make_folder(const std::string &folder);
// Removes the folder and everything in it.
void remove_folder(const std::string &folder);

#endif
