// A drag source as file managers are: drags a text/uri-list onto a window
// with the XDND protocol and drops it at a position of that window.
// Prints "accepted" or "refused" (the target's status), then "finished"
// once the target says it took the data. Exit 0 when it did, 1 otherwise.
// Usage: drag_files WINDOW_ID X Y URI_LIST
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/select.h>

namespace {

// The highest protocol version spoken here. main uses the lower of this and the target's own: a
// target announcing 3 is spoken to in 3, one announcing 6 in 5.
constexpr long our_version = 5;
constexpr int timeout_seconds = 5;

Display *display;
Window source, target;

struct atoms {
  Atom aware, enter, position, status, drop, finished, leave, selection,
      action_copy, uri_list;
} atom;

Atom intern(const char *name) {
  return XInternAtom(display, name, False);
}

void send_client(Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = target;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  // The event goes to the target window, and the empty event mask makes the server deliver it to
  // the client that created that window.
  XSendEvent(display, target, False, NoEventMask, &e);
  // main may return right after a send without closing the display, so a message left in Xlib's
  // buffer would be lost.
  XFlush(display);
}

// The next event, or false after the timeout.
bool next_event(XEvent &e) {
  int fd = ConnectionNumber(display);
  // Events may already sit in Xlib's queue, where select cannot see them, so XPending is asked
  // first. Readable data need not be a whole event, hence the loop; each pass sets the full
  // timeout again.
  while (!XPending(display)) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval wait{timeout_seconds, 0};
    if (select(fd + 1, &set, nullptr, nullptr, &wait) <= 0)
      return false;
  }
  XNextEvent(display, &e);
  return true;
}

// Hands the URI list to whoever asks for the drop's selection.
void answer_request(const XSelectionRequestEvent &r, const std::string &data) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = r.requestor;
  reply.xselection.selection = r.selection;
  reply.xselection.target = r.target;
  reply.xselection.time = r.time;
  reply.xselection.property = r.property ? r.property : r.target;
  // The data must be in the property before SelectionNotify goes out, because the requestor reads
  // it on that event. Format 8 makes the length a count of bytes.
  XChangeProperty(display, r.requestor, reply.xselection.property, r.target, 8,
                  PropModeReplace,
                  reinterpret_cast<const unsigned char *>(data.data()),
                  static_cast<int>(data.size()));
  XSendEvent(display, r.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: drag_files WINDOW_ID X Y URI_LIST\n");
    return 2;
  }
  display = XOpenDisplay(nullptr);
  if (!display)
    return 1;
  // Base 0 takes the window id in decimal or, with 0x in front, in hexadecimal.
  target = std::strtoul(argv[1], nullptr, 0);
  int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
  std::string data = argv[4];
  atom = {intern("XdndAware"),      intern("XdndEnter"),
          intern("XdndPosition"),   intern("XdndStatus"),
          intern("XdndDrop"),       intern("XdndFinished"),
          intern("XdndLeave"),      intern("XdndSelection"),
          intern("XdndActionCopy"), intern("text/uri-list")};
  Window root = DefaultRootWindow(display);
  // Never mapped: it only owns the selection and gives the target a window to send its status and
  // finished messages to.
  source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);

  // The target's protocol version, from its XdndAware property.
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char *value = nullptr;
  long version = 0;
  if (XGetWindowProperty(display, target, atom.aware, 0, 1, False,
                         AnyPropertyType, &type, &format, &count, &after,
                         &value) == Success &&
      value && count == 1) {
    // Xlib returns format 32 data as an array of long, even where long has 64 bits. Without the
    // property, version stays 0 and the target counts as not aware.
    version = *reinterpret_cast<long *>(value);
  }
  if (value)
    XFree(value);
  if (version < 1) {
    std::printf("not aware\n");
    return 1;
  }
  if (version > our_version)
    version = our_version;

  // Ownership comes before the enter message, since the target may ask for the data at any moment
  // after it.
  XSetSelectionOwner(display, atom.selection, source, CurrentTime);
  int root_x = 0, root_y = 0;
  Window child;
  XTranslateCoordinates(display, target, root, x, y, &root_x, &root_y, &child);

  // The version sits in the top byte, so 5 gives 0x05000000. Bit 0 stays clear, which says that
  // the types, at most three, are all in this message.
  send_client(atom.enter, static_cast<long>(source), version << 24,
              static_cast<long>(atom.uri_list), 0, 0);
  // The position is in root coordinates, x in the high 16 bits: a window at 200,100 and a drop at
  // 10,20 give 210 << 16 | 120.
  send_client(atom.position, static_cast<long>(source), 0,
              (static_cast<long>(root_x) << 16) | root_y, CurrentTime,
              static_cast<long>(atom.action_copy));

  bool dropped = false;
  XEvent e;
  while (next_event(e)) {
    // Requests are answered both before and after the drop, as a target may read the data early.
    // Once dropped is set, further status messages are passed over, so that the drop is sent once.
    if (e.type == SelectionRequest) {
      answer_request(e.xselectionrequest, data);
    } else if (e.type == ClientMessage &&
               e.xclient.message_type == atom.status && !dropped) {
      bool accepted = e.xclient.data.l[1] & 1;
      std::printf("%s\n", accepted ? "accepted" : "refused");
      std::fflush(stdout);
      if (!accepted) {
        // The target has seen an enter, so a refused drag is closed with a leave instead of a
        // drop.
        send_client(atom.leave, static_cast<long>(source), 0, 0, 0, 0);
        return 1;
      }
      send_client(atom.drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
      dropped = true;
    } else if (e.type == ClientMessage &&
               e.xclient.message_type == atom.finished) {
      std::printf("finished\n");
      return 0;
    }
  }
  std::printf("timed out\n");
  return 1;
}
