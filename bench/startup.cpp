// Measures one program's start-up: from exec until its window is mapped and
// its menu bar painted, then its peak resident memory. Prints
// "MILLISECONDS KIBIBYTES". Usage: startup PROGRAM
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int painted_x = 400; // a pixel of the menu bar
constexpr int painted_y = 5;
// A count of polls, not a time: how long it lasts depends on the server's round trips.
constexpr int timeout_polls = 200000;

// Reads the kernel's high-water mark of resident memory: "VmHWM:    5120 kB" gives 5120, as stol
// skips the blanks and stops at the unit. Returns -1 when there is no such line.
long peak_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stol(line.substr(6));
  return -1;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: startup PROGRAM\n");
    return 2;
  }
  Display *display = XOpenDisplay(nullptr);
  if (!display)
    return 1;
  Window root = DefaultRootWindow(display);
  // Asked for before the fork, so that the program's map event cannot come too early to be seen.
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    // Keeps the program's own output out of the result line.
    dup2(null, 1);
    execl(argv[1], argv[1], static_cast<char *>(nullptr));
    _exit(127);
  }
  // Takes the first window mapped directly under the root, so nothing else should open one during
  // a run.
  Window mapped = 0;
  while (!mapped) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify)
      mapped = event.xmap.window;
  }
  bool painted = false;
  for (int i = 0; i < timeout_polls && !painted; i++) {
    XImage *image = XGetImage(display, mapped, painted_x, painted_y, 1, 1,
                              AllPlanes, ZPixmap);
    if (image) {
      // A pixel value of zero counts as not yet painted.
      painted = XGetPixel(image, 0, 0) != 0;
      XDestroyImage(image);
    }
  }
  auto end = std::chrono::steady_clock::now();
  // Read while the child still runs, since its memory figures go when it exits.
  long kib = peak_kib(child);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (!painted)
    return 1;
  std::printf("%.3f %ld\n",
              std::chrono::duration<double, std::milli>(end - start).count(),
              kib);
  return 0;
}
