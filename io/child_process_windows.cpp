/*
 * Answers every child process call on Windows without running anything: start_child returns a
 * message that names the program, and the other calls ignore the child_process they get and report
 * at once a child that has ended, with no bytes read, written or folder made.
 */
#include "child_process.h"

// The emulator a live link drives is Debian's: on Windows none is started.

std::string start_child(const std::string &program,
                        const std::vector<std::string> &, const std::string &,
                        const std::string &, child_process &) {
  return program + " is not run on Windows: the live link needs Debian's "
                   "blastem";
}

bool child_ended(child_process &) {
  return true;
}

void end_child(child_process &) {}

bool read_from_child(child_process &, std::string &) {
  return false;
}

int wait_for_child(child_process &, bool, int) {
  return 0;
}

bool read_standard_input(std::string &) {
  return false;
}

bool write_to_child(child_process &, const std::string &) {
  return false;
}

std::string new_temporary_folder(const std::string &) {
  return "";
}

bool make_folder(const std::string &) {
  return false;
}

void remove_folder(const std::string &) {}
