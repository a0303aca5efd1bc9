// A save state of any of the formats the programs read: the GST state of
// the Gens family and Kega Fusion, BlastEm's own and Mednafen's. Each is
// known by its content; what any of them gives is the same: the colour
// memory (64 words, entry e's place in it at byte 2e), the video chip's
// state and, where the state holds it, the 68000 RAM.
#ifndef GAME_ANY_STATE_H
#define GAME_ANY_STATE_H

#include "game/video_state.h"
#include "palette/colour_words.h"

#include <string>

enum class state_format { gst, blastem, mednafen };

// What a save state holds, read whole.
struct state_contents {
  state_format format = state_format::gst;
  word_list colours; // 64 words
  video_state video;
  std::string ram; // 64 KiB in the 68000's order, or "" when it has none
};

// Whether a file is a save state of any format: a GST state by the rule of
// is_state_file, or bytes that begin as a BlastEm or a Mednafen state does
// (never a ROM with a console header).
bool is_any_state_file(const std::string &path, const std::string &bytes);
// Reads a save state whole: "" and its contents, or why it is not one
// (nothing is half-read: `out` is untouched then).
std::string read_any_state(const std::string &bytes, state_contents &out);
// Why bytes are not a save state of any format ("" when they are).
std::string any_state_problem(const std::string &bytes);
// The same refusal with the file's name before it when the state is one of
// the emulators' own ("PATH: BlastEm state version 4 is not read"); a GST
// state's refusals stay as they were.
std::string any_state_refusal(const std::string &name,
                              const std::string &bytes);
// Its colour memory (64 words; zeros for bytes that are no state).
word_list any_state_colours(const std::string &bytes);
// Its video memory, 65,536 bytes (zeros for bytes that are no state).
std::string any_state_video(const std::string &bytes);
// Its 68000 RAM, 64 KiB in the 68000's order ("" for bytes that are no
// state, or a state that holds none).
std::string any_state_ram(const std::string &bytes);
// Its video chip's state (a blank one for bytes that are no state).
video_state any_video_state_of(const std::string &bytes);
// Writes words into its colour memory from entry `first` (those past entry
// 63 are left out), redoing what the format needs (Mednafen's
// compression): "" and the new bytes, or why not (`bytes` is untouched
// then).
std::string patch_any_state_colours(std::string &bytes, const word_list &words,
                                    size_t first = 0);
// The format's name for messages: "GST", "BlastEm", "Mednafen".
const char *state_format_name(state_format format);

#endif
