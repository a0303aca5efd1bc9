#include "log.h"

#include "io/file_io.h"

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
  (void)write_all(STDOUT_FILENO, line.data(), line.size());
}
