/*
 * Words the message for a busy lock, its path made printable.
 */
#include "file_lock.h"

#include "file_io.h"

std::string busy_reason(const std::string &path) {
  return printable_name(path) + " is being written by another program";
}
