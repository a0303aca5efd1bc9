/*
 * Runs an emulator as a child process and talks to its debugging stub in packets, all state being
 * held in the one live_link. start_live checks the ROM, writes a temporary home, starts the child
 * and sends the breakpoint. After that serve_live, called again and again, moves the phase on with
 * each reply, and answer_stop picks the next command: a read, a write or going on. Each command
 * waits for its reply before another is sent, so the phase tells what the next packet means.
 * end_link, forget_live or stop_live ends the child, removes the home and resets the link.
 */
#include "live.h"

#include "io/file_io.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette/places.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

live_link live;
std::string live_emulator = "/usr/games/blastem";

namespace {

constexpr live_game games[] = {
    {"s1", sonic_palette_buffer, ram_start + sonic_1_water_palette},
    {"s2", sonic_palette_buffer, ram_start + sonic_2_water_palette},
};
constexpr size_t buffer_words = 64;

// A steady clock, so that setting the system's time cannot disturb the stop times or the deadline
// in stop_live; only differences between two readings mean anything.
double seconds_now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The digits are a least width, filled with zeros: 10 in two digits is "0A", while a larger number
// is not cut.
std::string hex(uint32_t n, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, n);
  return text;
}

// The text of a stub packet received, or false when none is whole yet;
// what comes outside packets (its acknowledgements) is dropped.
bool next_packet(std::string &received, std::string &text) {
  // From "+$S05#b8" the text is "S05" and all eight characters are used up. The packet is whole
  // only when both characters after the "#" have come; until then it is kept from its "$" on for
  // the next read.
  size_t start = received.find('$');
  if (start == std::string::npos) {
    received.clear();
    return false;
  }
  size_t end = received.find('#', start);
  if (end == std::string::npos || received.size() < end + 3) {
    received.erase(0, start);
    return false;
  }
  text = received.substr(start + 1, end - start - 1);
  received.erase(0, end + 3);
  return true;
}

bool send(const std::string &text) {
  return write_to_child(live.emulator, stub_packet(text));
}

// At a stop: the read asked for, else the changed entries in one write,
// else the game goes on. One write a stop: changes that come while it is
// under way go at the next, so that the game never waits on them.
bool answer_stop(const word_list &palette) {
  // Called at the stop and again after each reply within it; the two flags let it send at most one
  // read and one write before going on. The read goes first, so that live.sent holds the game's
  // own words before any are compared.
  if (live.read_wanted && !live.read_this_stop) {
    live.read_this_stop = true;
    live.phase = live_phase::reading;
    return send("m" + hex(live.buffer, 6) + "," + hex(2 * buffer_words, 2));
  }
  // first at 64 means that nothing differs. One write covers the first to the last changed entry,
  // with the unchanged ones between: changes in 3 and 7 send words 3 to 7. For a buffer at $FFFB00
  // that is "MFFFB06,0A:" and 20 digits.
  size_t first = buffer_words, last = 0;
  for (size_t e = 0; e < buffer_words && e < palette.size(); e++)
    if (palette[e] != live.sent[e]) {
      if (first == buffer_words)
        first = e;
      last = e;
    }
  if (first < buffer_words && !live.written_this_stop) {
    live.written_this_stop = true;
    live.writing_first = first;
    live.writing.assign(palette.begin() + static_cast<long>(first),
                        palette.begin() + static_cast<long>(last) + 1);
    std::string text =
        "M" + hex(live.buffer + 2 * static_cast<uint32_t>(first), 6) + "," +
        hex(static_cast<uint32_t>(2 * live.writing.size()), 2) + ":";
    for (uint16_t w : live.writing)
      text += hex(w, 4);
    live.phase = live_phase::writing;
    return send(text);
  }
  live.phase = live_phase::running;
  live.stopped_seconds += seconds_now() - live.stop_started;
  return send("c");
}

// The words of a read's reply, or false when it is not 64 words of hex.
bool words_of_reply(const std::string &text, word_list &words) {
  // 64 words are 256 digits, so a short error reply is refused by its length alone.
  if (text.size() != 4 * buffer_words)
    return false;
  words.clear();
  for (size_t e = 0; e < buffer_words; e++) {
    char *end = nullptr;
    std::string digits = text.substr(4 * e, 4);
    unsigned long w = std::strtoul(digits.c_str(), &end, 16);
    // The conversion has to use all four digits, or something in them was not hex.
    if (end != digits.c_str() + 4)
      return false;
    words.push_back(static_cast<uint16_t>(w));
  }
  return true;
}

// The child is ended before its home is removed, as it may still be using the files there.
// Resetting the link comes last because both steps need its fields.
void end_link() {
  end_child(live.emulator);
  remove_folder(live.home);
  live = live_link();
  log_line("live: ended");
}

// The emulator's configuration: Debian's own, drawn without OpenGL, its
// games' saves kept where the user's blastem keeps them.
std::string configuration(const std::string &saves) {
  // An empty result means that there are no settings to use, and start_live then gives up.
  std::string defaults;
  file_outcome read =
      read_whole_file("/etc/blastem/default.cfg", 1u << 20, defaults);
  if (read.status != file_status::done)
    return "";
  std::string out;
  size_t at = 0;
  while (at < defaults.size()) {
    size_t end = defaults.find('\n', at);
    if (end == std::string::npos)
      end = defaults.size();
    std::string line = defaults.substr(at, end - at);
    size_t text = line.find_first_not_of(" \t");
    if (text != std::string::npos) {
      // The indent is put back, so a nested "gl on" stays in its place as "gl off". Without a
      // folder for saves the save_path line is left alone.
      std::string indent = line.substr(0, text), rest = line.substr(text);
      if (rest.compare(0, 3, "gl ") == 0)
        line = indent + "gl off";
      else if (rest.compare(0, 10, "save_path ") == 0 && !saves.empty())
        line = indent + "save_path " + saves + "/$ROMNAME";
    }
    out += line + "\n";
    at = end + 1;
  }
  return out;
}

} // namespace

const live_game *live_game_named(const std::string &name) {
  for (const live_game &g : games)
    if (name == g.name)
      return &g;
  return nullptr;
}

// Written out by hand: a game added to the table above has to be added here too.
std::string live_game_names() {
  return "s1 or s2";
}

// The checksum is the sum of the bytes, kept to its low eight bits: "c" is 63 in hex and becomes
// "$c#63". The cast keeps bytes above 7F from counting as negative.
std::string stub_packet(const std::string &text) {
  unsigned sum = 0;
  for (char c : text)
    sum += static_cast<unsigned char>(c);
  return "$" + text + "#" + hex(sum & 0xFF, 2);
}

bool live_running() {
  return live.emulator.pid >= 0;
}

outcome start_live(const std::string &rom, uint32_t buffer,
                   const word_list &palette) {
  auto failed = [](const std::string &why) {
    return fail_with(failure_kind::live_failed, 0, why);
  };
  if (live_running())
    return failed("an emulator is linked already (pid " +
                  std::to_string(live.emulator.pid) + ")");
  const std::string name = printable_name(rom);
  std::string bytes;
  file_outcome read = read_whole_file(rom, 16u << 20, bytes);
  if (read.status != file_status::done)
    return failed(name + ": " + read_failure_reason(read, wording::editor));
  if (bytes.size() < 0x200)
    return failed(name + ": " + std::to_string(bytes.size()) +
                  " bytes, too short for a ROM's vectors and header");
  // Four bytes, highest first: 00 00 0B 10 gives $000B10. The cast stops a byte above 7F from
  // spreading its sign over the others.
  uint32_t vector = 0;
  for (size_t i = 0; i < 4; i++)
    vector = vector << 8 | static_cast<uint8_t>(bytes[0x78 + i]);
  // 68000 code lies at even addresses, and below $200 are the vectors and header, so neither can
  // be the handler's start.
  if (vector % 2 || vector < 0x200 || vector >= bytes.size())
    return failed(name + ": its vertical interrupt vector $" + hex(vector, 6) +
                  " is not in the ROM");
  // The last address allowed is $FFFF80, from where 128 bytes reach exactly to the end of the
  // address space.
  if (buffer % 2 || buffer < 0xFF0000 || buffer > 0x1000000 - 2 * buffer_words)
    return failed("the palette buffer $" + hex(buffer, 6) +
                  " is not 128 bytes of RAM at an even address");
  // From here on every failure has to remove this folder before it returns.
  std::string home = new_temporary_folder("level-editor-live");
  if (home.empty())
    return failed("no temporary folder for the emulator's settings");
  const char *user_home = std::getenv("HOME");
  std::string settings = configuration(
      user_home && *user_home ? std::string(user_home) + "/.local/share/blastem"
                              : std::string());
  if (settings.empty()) {
    remove_folder(home);
    return failed("/etc/blastem/default.cfg cannot be read: is blastem "
                  "installed? (apt-get install blastem)");
  }
  std::string folder = home + "/.config/blastem";
  // The outer folder comes first, as the inner one is made inside it.
  for (const std::string &f : {home + "/.config", folder})
    if (!make_folder(f)) {
      remove_folder(home);
      return failed("cannot make " + f);
    }
  file_outcome made = write_file(
      folder + "/blastem.cfg",
      reinterpret_cast<const uint8_t *>(settings.data()), settings.size());
  if (made.status != file_status::done) {
    remove_folder(home);
    return failed("cannot write the emulator's settings in " + folder);
  }
  // Filled apart from live, which is replaced only once the child has started; a start that fails
  // before then leaves it unlinked.
  live_link link;
  std::string why = start_child(live_emulator, {"-D", rom}, home,
                                home + "/blastem.log", link.emulator);
  if (!why.empty()) {
    remove_folder(home);
    return failed(why);
  }
  link.rom = rom;
  link.home = home;
  link.buffer = buffer;
  link.vertical_interrupt = vector;
  link.sent = palette;
  // answer_stop indexes sent up to 64, whatever the size of the palette passed in.
  link.sent.resize(buffer_words, 0);
  live = std::move(link);
  // Stopped at its first instruction, the stub takes the breakpoint.
  live.phase = live_phase::breakpoint;
  if (!send("Z0," + hex(vector, 6) + ",2")) {
    end_child(live.emulator);
    remove_folder(home);
    live = live_link();
    return failed("the emulator took no command");
  }
  log_line("live: blastem %d on %s", live.emulator.pid, name.c_str());
  return {};
}

live_served serve_live(const word_list &palette) {
  live_served r;
  if (!live_running())
    return r;
  // A closed pipe does not end the link at once: the packets already received are handled first.
  bool open = read_from_child(live.emulator, live.received);
  std::string text;
  while (next_packet(live.received, text)) {
    bool ok = true;
    switch (live.phase) {
    // The reply to the breakpoint command counts as a stop too, as the emulator has not begun to
    // run, but it is not added to the stops. While the game runs, only texts beginning with S or T
    // are stops.
    case live_phase::breakpoint:
    case live_phase::running:
      if (live.phase == live_phase::running &&
          (text.empty() || (text[0] != 'S' && text[0] != 'T')))
        break; // not a stop
      if (live.phase == live_phase::running)
        live.stops++;
      live.stop_started = seconds_now();
      live.written_this_stop = live.read_this_stop = false;
      ok = answer_stop(palette);
      break;
    case live_phase::writing:
      // Only now, with the reply, do these words count as held by the game. Entries changed since
      // the write was sent still differ and go at a later stop.
      for (size_t i = 0; i < live.writing.size(); i++)
        live.sent[live.writing_first + i] = live.writing[i];
      ok = answer_stop(palette);
      break;
    case live_phase::reading:
      live.read_wanted = false;
      if (words_of_reply(text, r.words)) {
        r.read = true;
        r.buffer = live.buffer;
        live.sent = r.words;
      }
      // After a good read the words just read stand in for the palette. They equal live.sent, so
      // nothing is written and the game goes on, where the older palette would have overwritten
      // them. After a bad reply the palette is compared as usual.
      ok = answer_stop(r.read ? r.words : palette);
      break;
    case live_phase::none:
      break;
    }
    if (!ok) {
      // A command that cannot be sent ends the link just as a closed pipe does.
      open = false;
      break;
    }
  }
  if (!open || child_ended(live.emulator)) {
    end_link();
    r.ended = true;
  }
  return r;
}

void forget_live() {
  end_child(live.emulator);
  remove_folder(live.home);
  live = live_link();
}

void ask_live_read() {
  if (live_running())
    live.read_wanted = true;
}

void stop_live() {
  if (!live_running() && live.home.empty())
    return;
  // The stub listens only while the game is stopped, and a closed pipe
  // would keep it reading for ever: at the next stop the breakpoint goes
  // and the game goes on, so that the emulator quits as it does when
  // asked (within 2 s, or it is made to).
  double deadline = seconds_now() + 0.5;
  // Half a second bounds the wait, so an emulator that reaches no stop cannot hold up the caller.
  bool detached = false;
  while (live_running() && !detached && seconds_now() < deadline) {
    std::string text;
    while (!detached && next_packet(live.received, text)) {
      if (live.phase == live_phase::running &&
          (text.empty() || (text[0] != 'S' && text[0] != 'T')))
        continue;
      if (live.phase == live_phase::none) {
        detached = true; // the breakpoint is gone: go on
        send("c");
        break;
      }
      // Within this loop the phase none means that the breakpoint's removal has been sent, so the
      // next packet is its reply. A reply still due to an earlier command also shows that the game
      // is stopped, and so serves as well as a stop.
      live.phase = live_phase::none;
      send("z0," + hex(live.vertical_interrupt, 6) + ",2");
    }
    if (detached)
      break;
    wait_for_child(live.emulator, false, 20);
    if (!read_from_child(live.emulator, live.received))
      break;
  }
  // Reached after detaching, on a closed pipe, when the child has quit and when time runs out, so
  // the child and its folder are cleared up in each case.
  end_link();
}

outcome take_live_read(const word_list &words, uint32_t buffer) {
  outcome r;
  {
    transaction step("read from emulator");
    set_places(0, palette_entries, {});
    // Words beyond the palette are ignored. When they come from serve_live, live.sent holds them
    // already, so storing them here causes no write back to the game.
    for (size_t e = 0; e < words.size() && e < palette_entries; e++) {
      write_entry(static_cast<int>(e), words[e]);
      r.changed.rendered.set(e);
    }
  }
  log_line("live: palette read from $%06X", static_cast<unsigned>(buffer));
  select_entry(selected_entry);
  r.changed.selection = true;
  r.changed.history = true;
  r.changed.repaint = true;
  return r;
}
