// Prints "bell" on standard output each time a client of the X server rings
// the bell, as the X keyboard extension reports it; "ready" once it listens.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <cstdio>

int main() {
  int opcode = 0, event_base = 0, error_base = 0;
  int major = XkbMajorVersion, minor = XkbMinorVersion;
  Display *display = XkbOpenDisplay(nullptr, &event_base, &error_base, &major,
                                    &minor, nullptr);
  if (!display || !XkbQueryExtension(display, &opcode, &event_base, &error_base,
                                     &major, &minor)) {
    std::fprintf(stderr, "watch_bell: no X keyboard extension\n");
    return 1;
  }
  XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    auto *xkb = reinterpret_cast<XkbEvent *>(&event);
    if (event.type == event_base && xkb->any.xkb_type == XkbBellNotify) {
      std::printf("bell\n");
      std::fflush(stdout);
    }
  }
}
