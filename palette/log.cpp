#include "log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <unistd.h>

void log_line(const char *format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0)
    std::vsnprintf(&line[0], line.size() + 1, format, again);
  va_end(again);
  line += '\n';

  // One write straight to the descriptor: nothing waits in a buffer, and a
  // log nobody reads (a closed pipe, a failed terminal) loses the line, not
  // the program. SIGPIPE is ignored at start-up, so a closed pipe is EPIPE.
  const char *p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t written = ::write(STDOUT_FILENO, p, left);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return;
    p += written;
    left -= static_cast<size_t>(written);
  }
}
