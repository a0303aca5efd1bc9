/*
 * Works out a save state's format from its bytes and passes them to that format's reader, so that
 * callers get one state_contents whichever emulator wrote it. read_any_state chooses in a fixed
 * order: a ROM header rules out the emulators' own formats, then BlastEm is tried, then Mednafen,
 * and what remains is taken as GST. patch_any_state_colours repeats that order and must stay in
 * step with it. The getters keep nothing between calls: each reads the whole state again, so
 * read_any_state is cheaper for several parts.
 */
#include "any_state.h"

#include "blastem_state.h"
#include "mednafen_state.h"
#include "rom.h"
#include "save_state.h"

namespace {

// Reads a GST state that state_file_problem accepts.
void read_gst(const std::string &bytes, state_contents &out) {
  out.format = state_format::gst;
  out.colours = state_colours(bytes);
  out.video = video_state_of(bytes);
  // substr throws when state_ram_at lies past the end, so state_file_problem has to pass the bytes
  // first.
  out.ram = bytes.substr(state_ram_at, state_ram_bytes);
}

// Whether bytes are to be read as a Mednafen state: a gzip stream (which
// no GST state is) or one that begins as Mednafen's do.
bool is_mednafen_bytes(const std::string &bytes) {
  // Without the casts a signed char holding $8B would compare as -117 and the gzip test would
  // fail.
  return (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0x1F &&
          static_cast<uint8_t>(bytes[1]) == 0x8B) ||
         looks_like_mednafen_state(bytes);
}

} // namespace

bool is_any_state_file(const std::string &path, const std::string &bytes) {
  if (rom_has_header(bytes))
    return false;
  return is_state_file(path, bytes) || looks_like_blastem_state(bytes) ||
         looks_like_mednafen_state(bytes) ||
         is_mednafen_state_name(path, bytes);
}

std::string read_any_state(const std::string &bytes, state_contents &out) {
  if (rom_has_header(bytes))
    return state_file_problem(bytes);
  if (looks_like_blastem_state(bytes)) {
    blastem_contents read;
    std::string why = read_blastem_state(bytes, read);
    if (!why.empty())
      return why;
    // The reader fills a local first, so a failure leaves out as it was; then all four fields are
    // set, so nothing of an earlier state stays in it.
    out.format = state_format::blastem;
    out.colours = std::move(read.colours);
    out.video = std::move(read.video);
    out.ram = std::move(read.ram);
    return "";
  }
  if (is_mednafen_bytes(bytes)) {
    mednafen_contents read;
    std::string why = read_mednafen_state(bytes, read);
    if (!why.empty())
      return why;
    out.format = state_format::mednafen;
    out.colours = std::move(read.colours);
    out.video = std::move(read.video);
    out.ram = std::move(read.ram);
    return "";
  }
  std::string why = state_file_problem(bytes);
  if (why.empty())
    read_gst(bytes, out);
  return why;
}

std::string any_state_problem(const std::string &bytes) {
  state_contents read;
  return read_any_state(bytes, read);
}

std::string any_state_refusal(const std::string &name,
                              const std::string &bytes) {
  std::string why = any_state_problem(bytes);
  if (why.empty() || rom_has_header(bytes))
    return why;
  if (looks_like_blastem_state(bytes) || is_mednafen_bytes(bytes))
    return name + ": " + why;
  return why;
}

word_list any_state_colours(const std::string &bytes) {
  state_contents read;
  // A state whose colours are all zero gives the same answer; any_state_problem tells the two
  // apart.
  if (!read_any_state(bytes, read).empty())
    return word_list(64, 0);
  return read.colours;
}

std::string any_state_video(const std::string &bytes) {
  state_contents read;
  if (!read_any_state(bytes, read).empty())
    return std::string(0x10000, '\0');
  return std::string(read.video.vram.begin(), read.video.vram.end());
}

std::string any_state_ram(const std::string &bytes) {
  state_contents read;
  if (!read_any_state(bytes, read).empty())
    return "";
  return read.ram;
}

video_state any_video_state_of(const std::string &bytes) {
  state_contents read;
  if (!read_any_state(bytes, read).empty()) {
    // Only bytes that neither other format claims are read this way: GST offsets mean nothing in a
    // damaged BlastEm or Mednafen state.
    if (!looks_like_blastem_state(bytes) && !is_mednafen_bytes(bytes))
      return video_state_of(bytes); // as a GST state, what there is of it
    return video_state();
  }
  return read.video;
}

std::string patch_any_state_colours(std::string &bytes, const word_list &words,
                                    size_t first) {
  if (!rom_has_header(bytes) && looks_like_blastem_state(bytes)) {
    blastem_contents read;
    std::string why = read_blastem_state(bytes, read);
    if (!why.empty())
      return why;
    patch_blastem_colours(bytes, read, words, first);
    return "";
  }
  if (!rom_has_header(bytes) && is_mednafen_bytes(bytes)) {
    mednafen_contents read;
    std::string why = read_mednafen_state(bytes, read);
    if (!why.empty())
      return why;
    return patch_mednafen_colours(read, words, bytes, first);
  }
  std::string why = state_file_problem(bytes);
  if (why.empty())
    patch_state_colours(bytes, words, first);
  return why;
}

const char *state_format_name(state_format format) {
  switch (format) {
  case state_format::blastem:
    return "BlastEm";
  case state_format::mednafen:
    return "Mednafen";
  case state_format::gst:
    break;
  }
  // Also reached by a value outside the enum, so the result is never null.
  return "GST";
}
