// '-' in every command of level-palette: standard output for an output
// and standard input for an input, the same bytes as a file gets; binary
// bytes go to a pipe but never to a terminal, which every command refuses
// with one message before it reads anything.
#include "art/art_fixture.h"
#include "cli_fixture.h"
#include "files/file_fixture.h"
#include "formats/png_fixture.h"
#include "game/game_fixture.h"
#include "game/scene_fixture.h"
#include "game/scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string text_of(const std::vector<uint8_t> &v) {
  return std::string(v.begin(), v.end());
}

// The inputs of every command that writes a file, in one folder.
struct stream_inputs {
  temp_folder dir;
  std::string pal, tiles, nem, state, picture;
  stream_inputs() {
    pal = dir.file("pal.bin");
    write_bytes(pal, well_formed_bin());
    std::string raw(32 * 4, '\0');
    for (size_t i = 0; i < raw.size(); i++)
      raw[i] = static_cast<char>(i * 7);
    tiles = dir.file("tiles.bin");
    write_bytes(tiles, as_bytes(raw));
    nem = dir.file("tiles.nem");
    write_bytes(nem, as_bytes(nemesis_encode(raw, false, false)));
    scene s = scenes::base();
    s.video.registers[7] = 0x21;
    state = dir.file("scene.gs0");
    write_bytes(state, as_bytes(scene_state(s, 0x200)));
    std::vector<uint8_t> rgb(16 * 8 * 3);
    for (size_t i = 0; i < rgb.size(); i++)
      rgb[i] = static_cast<uint8_t>(36 * (i % 7));
    test_png image;
    image.width = 16;
    image.height = 8;
    image.type = PNG_COLOR_TYPE_RGB;
    picture = dir.file("picture.png");
    write_bytes(picture, as_bytes(write_test_png(image, rgb)));
  }
};

// A command line whose output is OUT: the same with a file and with '-';
// what its bytes are, as a refusal names them.
struct output_case {
  const char *name;
  std::vector<std::string> args; // "OUT" where the output goes
  const char *kind;
};

std::vector<std::string> with_output(const std::vector<std::string> &args,
                                     const std::string &out) {
  std::vector<std::string> named = args;
  for (std::string &a : named)
    if (a == "OUT")
      a = out;
  return named;
}

std::vector<output_case> binary_outputs(const stream_inputs &in) {
  const std::string q = in.dir.file("q.png");
  return {
      {"convert to bin", {"convert", in.pal, "OUT", "--to", "bin"}, "bin"},
      {"convert to png", {"convert", in.pal, "OUT", "--to", "png"}, "png"},
      {"convert to act", {"convert", in.pal, "OUT", "--to", "act"}, "act"},
      {"extract", {"extract", in.state, "OUT", "--to", "bin"}, "bin"},
      {"render", {"render", in.tiles, in.pal, "OUT"}, "png"},
      {"render a map",
       {"render", in.tiles, in.pal, "OUT", "--map", in.pal, "--map-width", "8"},
       "png"},
      {"unpack", {"unpack", in.nem, "OUT"}, "bin"},
      {"frame", {"frame", in.state, "OUT"}, "png"},
      {"fade", {"fade", in.pal, "OUT", "--kind", "to-black"}, "bin"},
      {"fade to png",
       {"fade", in.pal, "OUT", "--kind", "from-white", "--to", "png"},
       "png"},
      {"quantise", {"quantise", in.picture, "OUT"}, "png"},
      {"quantise's palette",
       {"quantise", in.picture, q, "--palette", "OUT"},
       "bin"},
      {"quantise's tiles",
       {"quantise", in.picture, q, "--tiles", "OUT"},
       "bin"},
      {"quantise's map", {"quantise", in.picture, q, "--map", "OUT"}, "bin"},
  };
}

} // namespace

TEST(streams, dash_is_standard_output_in_every_command) {
  stream_inputs in;
  for (const output_case &c : binary_outputs(in)) {
    const std::string file = in.dir.file("out.file");
    std::filesystem::remove(file);
    run_result to_file = run(with_output(c.args, file));
    ASSERT_EQ(to_file.status, 0) << c.name << ": " << to_file.err;
    run_result to_pipe = run(with_output(c.args, "-"));
    EXPECT_EQ(to_pipe.status, 0) << c.name << ": " << to_pipe.err;
    EXPECT_TRUE(to_pipe.out == text_of(read_bytes(file)))
        << c.name << ": " << to_pipe.out.size() << " bytes on standard "
        << "output, " << read_bytes(file).size() << " in the file";
    // quantise tells what it made on standard error when standard output
    // carries an output; else as before.
    EXPECT_EQ(to_pipe.err, to_file.out + to_file.err) << c.name;
    EXPECT_FALSE(std::filesystem::exists("-")) << c.name << " wrote '-'";
    std::filesystem::remove("-");
  }
}

TEST(streams, dash_is_standard_input_for_a_rom_or_a_state) {
  stream_inputs in;
  const std::string state = text_of(read_bytes(in.state));
  run_result from_file = run({"extract", in.state, "-", "--to", "asm"});
  ASSERT_EQ(from_file.status, 0) << from_file.err;
  run_result piped = run({"extract", "-", "-", "--to", "asm"}, state);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, from_file.out);
  run_result drawn = run({"frame", "-", "-"}, state);
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_TRUE(drawn.out == run({"frame", in.state, "-"}).out);
  // A ROM from standard input: found and its checksum read.
  std::string rom = make_rom(0x8000, 3);
  word_list line = make_line(5);
  place_words(rom, 0x4000, line);
  write_bytes(in.dir.file("line.bin"), as_bytes(be_bytes(line)));
  run_result found = run({"find", "-", in.dir.file("line.bin")}, rom);
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_NE(found.out.find(" at $4000\n"), std::string::npos) << found.out;
  run_result sum = run({"checksum", "-"}, rom);
  EXPECT_EQ(sum.out.rfind("stored $", 0), 0u) << sum.out << sum.err;
  // A missing stream is told by its name.
  run_result none = run({"extract", "-", "-", "--to", "asm"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err.rfind("level-palette: standard input: ", 0), 0u)
      << none.err;
}

TEST(streams, binary_bytes_are_refused_on_a_terminal_text_is_shown) {
  stream_inputs in;
  for (const output_case &c : binary_outputs(in)) {
    const std::string kind = c.kind;
    for (const std::string &out :
         {std::string("-"), std::string("/dev/stdout")}) {
      run_result r = run_on_terminal(with_output(c.args, out));
      EXPECT_EQ(r.status, 2) << c.name << " to " << out << ": " << r.err;
      const std::string name = out == "-" ? "standard output" : out;
      EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
                "level-palette: " + name +
                    " is a terminal: it takes text formats only, not " + kind)
          << c.name;
      EXPECT_EQ(r.out, "") << c.name << ": the terminal was written";
    }
  }
  // Text goes to a terminal as ever.
  run_result r = run_on_terminal({"convert", in.pal, "-", "--to", "asm"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\tdc.w $0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\r\n"), std::string::npos); // through the terminal
}
