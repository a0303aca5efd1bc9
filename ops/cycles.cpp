/*
 * Plays colour cycles over the palette and steps their frames into it for editing. The cycles
 * known are kept in one list; starting a play reads their files into a second list, whose items
 * point into the first. Each video frame then raises one counter, and put_played_words works out
 * from it the words to show, without writing to the palette. Stepping does write to the palette,
 * as an undo step, and is possible only while nothing plays.
 */
#include "cycles.h"

#include "game/any_state.h"
#include "game/rom.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "ops/screen.h"
#include "ops/shown.h"
#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette/places.h"
#include "palette/water.h"

namespace {

// A cycle ready to play: its file's words and frames.
struct playing_cycle {
  // Points into the list of known cycles, so that list must not change while this item is in use.
  const known_cycle *known;
  word_list words;
  int frames;
  cycle_timing timing;
};

std::vector<known_cycle> known;
std::vector<playing_cycle> playing;
bool is_playing = false;
// Counts video frames since the start of the play, not frames of a cycle. It keeps its last value
// after a stop, until the next start or reset.
long long frame_shown = 0;

std::string name_of(const known_cycle &k) {
  return printable_name(file_name_of(k.path));
}

// The cycle file's words, or why it cannot be read or played.
std::string read_cycle(const known_cycle &k, word_list &words) {
  std::string bytes;
  file_outcome read = read_whole_file(k.path, max_import_bytes, bytes);
  if (read.status != file_status::done)
    return read_failure_reason(read, wording::editor);
  words.clear();
  for (size_t at = 0; at + 2 <= bytes.size(); at += 2)
    words.push_back(
        word_of(reinterpret_cast<const uint8_t *>(bytes.data()) + at));
  return cycle_problem(k.cycle, words.size());
}

// Whether entry e holds the word at `offset` of the cycle's file.
bool holds(int e, const known_cycle &k, size_t offset) {
  const entry_place &p = entry_places[e];
  return p.kind == place_kind::raw && p.offset == 2 * offset &&
         place_path(p) == k.path;
}

// The frame the cycle's entries hold (each its word of the frame's place in
// the file), or -1.
int frame_held(const known_cycle &k, int frames) {
  for (int f = 0; f < frames; f++) {
    size_t at = cycle_frame_offset(k.cycle, f);
    bool all = true;
    // The entries take consecutive words of a frame: with the frame at word 8, the third entry
    // must hold word 10. One entry from elsewhere rules the frame out.
    for (size_t i = 0; i < k.cycle.entries.size() && all; i++)
      all = holds(k.cycle.entries[i], k, at + i);
    if (all)
      return f;
  }
  return -1;
}

// The file's words with the palette's where an entry holds one of them.
void with_palette_words(const known_cycle &k, word_list &words) {
  for (int e = 0; e < palette_entries; e++) {
    const entry_place &p = entry_places[e];
    // An odd byte offset lies between two words of the file, and one past the end has no word to
    // replace. An entry placed at byte 6 replaces word 3.
    if (p.kind == place_kind::raw && p.offset % 2 == 0 &&
        p.offset / 2 < words.size() && place_path(p) == k.path)
      words[p.offset / 2] = word_of(palette_data + 2 * e);
  }
}

// The cycle the selected entry is in, else the first.
const known_cycle *cycle_to_step() {
  for (const known_cycle &k : known)
    for (int e : k.cycle.entries)
      if (e == selected_entry)
        return &k;
  return known.empty() ? nullptr : &known.front();
}

// Where each cycle starts when a state of a named game is open: from the
// timer and frame its RAM holds, where it holds them.
void start_from_state() {
  if (!shown_screen.open || shown_screen.game == sonic_game::none)
    return;
  std::string bytes;
  file_outcome read =
      read_whole_file(shown_screen.path, max_game_file_bytes, bytes);
  // A state that cannot be read gives empty RAM, which leaves all the cycles at their own start
  // rather than ending the play.
  std::string ram =
      read.status == file_status::done ? any_state_ram(bytes) : std::string();
  size_t untimed = 0;
  for (playing_cycle &p : playing) {
    cycle_timing t;
    if (!ram.empty() &&
        timing_from_ram({p.known->cycle, p.known->ram}, ram, p.frames, t))
      p.timing = t;
    else
      untimed++;
  }
  const std::string name = printable_name(shown_screen.path);
  // start_cycles calls this only with at least one cycle in the list, so a count of 0 means that
  // all were timed.
  if (untimed == 0)
    log_line("cycles: from the game's timers in %s", name.c_str());
  else if (untimed == playing.size())
    log_line("cycles: from frame 0: %s holds no timer of theirs", name.c_str());
  else
    log_line("cycles: from the game's timers in %s, %zu from frame 0",
             name.c_str(), untimed);
}

} // namespace

change use_cycles(const std::vector<colour_cycle> &cycles,
                  const std::string &folder, const std::string &from) {
  std::vector<zone_cycle> plain;
  for (const colour_cycle &cycle : cycles)
    plain.push_back({cycle, {}});
  return use_zone_cycles(plain, folder, from);
}

change use_zone_cycles(const std::vector<zone_cycle> &cycles,
                       const std::string &folder, const std::string &from) {
  change c;
  // The play has to end before the list is cleared, because its items point into that list. The
  // change it returns is kept so that the windows lose the played colours.
  if (is_playing)
    c = stop_cycles();
  known.clear();
  for (const zone_cycle &z : cycles)
    known.push_back({z.cycle, path_in(folder, z.cycle.file), z.ram});
  log_line("cycles: %zu from %s", known.size(), printable_name(from).c_str());
  c.history = true; // the menus follow
  return c;
}

const std::vector<known_cycle> &cycles_known() {
  return known;
}

bool have_cycles() {
  return !known.empty();
}

bool cycles_playing() {
  return is_playing;
}

outcome start_cycles() {
  outcome r;
  r.changed.history = true; // the menu's check follows, whatever happens
  if (is_playing)
    return r;
  playing.clear();
  for (const known_cycle &k : known) {
    // The timing starts at the cycle's own beginning; start_from_state may replace it later.
    playing_cycle p{&k, {}, 0, cycle_start(k.cycle)};
    std::string why = read_cycle(k, p.words);
    if (!why.empty()) {
      log_failure({failure_kind::cycle_failed, 0, name_of(k) + ": " + why});
      // One bad file does not stop the others from playing.
      continue;
    }
    p.frames = cycle_frame_count(k.cycle, p.words.size());
    playing.push_back(std::move(p));
  }
  if (playing.empty()) {
    log_line("no cycle can play");
    return r;
  }
  start_from_state();
  // put_played_words does nothing while this is false, so it is set, and the counter put back to
  // 0, before the picture is composed.
  is_playing = true;
  frame_shown = 0;
  log_line("playing %zu %s", playing.size(),
           playing.size() == 1 ? "cycle" : "cycles");
  r.changed = compose_shown();
  // The assignment above replaced the whole change, with the flag set at the top, so it is set
  // again.
  r.changed.history = true;
  return r;
}

change stop_cycles() {
  if (!is_playing)
    return {};
  is_playing = false;
  playing.clear();
  log_line("cycles stopped at frame %lld", frame_shown);
  change c = compose_shown();
  c.history = true;
  return c;
}

change next_video_frame() {
  if (!is_playing)
    return {};
  frame_shown++;
  return compose_shown();
}

long long video_frame() {
  return frame_shown;
}

void put_played_words(uint16_t words[64], std::bitset<64> &over,
                      uint16_t waiting[64], std::bitset<64> &waiting_over) {
  if (!is_playing)
    return;
  const bool water = water_palette_open(),
             water_works = water_palette_working();
  for (const playing_cycle &p : playing) {
    // A copy, made anew at each call: edits in the palette show at once, and the words read from
    // the file stay unaltered.
    word_list file = p.words;
    with_palette_words(*p.known, file);
    const colour_cycle &c = p.known->cycle;
    int f = cycle_frame_at(c, p.frames, p.timing, frame_shown);
    // A cycle for both palettes passes both tests while a water palette is open. With the water
    // palette working, a dry cycle goes to the waiting words and a water cycle to the working
    // ones. With none open, a water cycle is not wanted in either.
    bool dry = c.palette != cycle_palette::water;
    bool wet = water && c.palette != cycle_palette::dry;
    // The working palette is the dry one unless the water one works.
    if (water_works ? wet : dry)
      put_cycle_frame(c, file, f, words, over);
    if (water && (water_works ? dry : wet))
      put_cycle_frame(c, file, f, waiting, waiting_over);
  }
}

outcome step_cycle_frame(int direction) {
  // While cycles play there is no cycle to step, and the call changes nothing.
  const known_cycle *k = is_playing ? nullptr : cycle_to_step();
  if (!k)
    return {};
  word_list words;
  std::string why = read_cycle(*k, words);
  if (!why.empty())
    return fail_with(failure_kind::cycle_failed, 0, name_of(*k) + ": " + why);
  int frames = cycle_frame_count(k->cycle, words.size());
  int held = frame_held(*k, frames);
  for (int e : k->cycle.entries)
    if (held >= 0 && entry_unsaved(e))
      return fail_with(failure_kind::cycle_failed, 0,
                       name_of(*k) + ": frame " + std::to_string(held) +
                           " has changes that are not saved: File/Save "
                           "writes them first");
  // With no frame held, a step forward starts at frame 0 and a step back at the last. Adding
  // frames before the second remainder keeps the result from being negative: from frame 0 of 8, a
  // step back gives (-1 + 8) % 8 = 7.
  int f = held < 0 ? (direction > 0 ? 0 : frames - 1)
                   : ((held + direction) % frames + frames) % frames;
  outcome r;
  size_t at = cycle_frame_offset(k->cycle, f);
  {
    transaction step("frame " + std::to_string(f) + " of cycle " + name_of(*k));
    for (size_t i = 0; i < k->cycle.entries.size(); i++) {
      int e = k->cycle.entries[i];
      write_entry(e, words[at + i]);
      // The place is in bytes: with the frame at word 12, the third entry gets 2 * (12 + 2) = 28.
      set_places(
          e, 1,
          {place_kind::raw, k->path, static_cast<uint32_t>(2 * (at + i))});
      // The entry now equals the word in its file, so its two bytes count as saved. For entry 35
      // they are bytes 70 and 71; the end is not included.
      mark_on_disk(2 * e, 2 * e + 2);
      r.changed.rendered.set(static_cast<size_t>(e));
    }
  }
  bool selected_in = false;
  for (int e : k->cycle.entries)
    selected_in = selected_in || e == selected_entry;
  select_entry(selected_in ? selected_entry : k->cycle.entries.front());
  r.changed.selection = true;
  r.changed.history = true;
  r.changed.repaint = true;
  return r;
}

bool can_step_cycle_frame() {
  return !known.empty() && !is_playing;
}

std::string cycle_status_text(int e) {
  std::string text = entry_status_text(e);
  for (const known_cycle &k : known) {
    size_t i = 0;
    // Ends at the entry's position in the cycle, or at the count of entries when it is not in it.
    while (i < k.cycle.entries.size() && k.cycle.entries[i] != e)
      i++;
    const entry_place &p = entry_places[e];
    if (i == k.cycle.entries.size() || p.kind != place_kind::raw ||
        p.offset % 2 || place_path(p) != k.path)
      continue;
    // Which frame of the file the entry's word is: the frame whose offset
    // puts it at its place.
    const size_t word = p.offset / 2, count = k.cycle.entries.size();
    int f = -1;
    if (k.cycle.order.empty()) {
      // Without an order the frames lie one after another. With 4 entries, the second one (i = 1)
      // at word 9 gives (9 - 1) / 4 = frame 2. The first test keeps the unsigned subtraction from
      // wrapping.
      if (word >= i && (word - i) % count == 0)
        f = static_cast<int>((word - i) / count);
    } else {
      for (size_t n = 0; n < k.cycle.order.size() && f < 0; n++)
        if (k.cycle.order[n] + i == word)
          f = static_cast<int>(n);
    }
    size_t from = text.find(", from ");
    // The frame takes the place of the text from ", from " up to " at $"; the rest stays.
    if (f >= 0 && from != std::string::npos)
      text = text.substr(0, from) + ", frame " + std::to_string(f) + " of " +
             name_of(k) + text.substr(text.find(" at $", from));
    break;
  }
  if (water_palette_open())
    text =
        (water_palette_working() ? "water palette: " : "dry palette: ") + text;
  // Added last so that it stands before the name of the palette.
  if (is_playing)
    text = "playing: frame " + std::to_string(frame_shown) + "; " + text;
  return text;
}

// Unlike stop_cycles, this logs nothing and returns no change, so a redraw is left to the caller.
void reset_cycles() {
  known.clear();
  playing.clear();
  is_playing = false;
  frame_shown = 0;
}
