// Files dropped on the window, as file managers send them: a text/uri-list
// of percent-encoded file URIs, delivered through FLTK's drag-and-drop
// events; and how each file is routed.
#include "app/editor.h"
#include "files/file_fixture.h"
#include "formats/format.h"
#include "gui_support.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

namespace {

// A drop as FLTK delivers it: enter and drag over the grid, the release,
// then the data as a paste event.
std::string drop(const std::string &uri_list, bool *took_it = nullptr) {
  return stdout_of([&] {
    // No real pointer event lies behind this drop, so FLTK's event fields are set by hand. Both
    // pairs name the same point, 100,100 in the window.
    Fl::e_x = 100;
    Fl::e_y = 100;
    Fl::e_x_root = main_window->x_root() + 100;
    Fl::e_y_root = main_window->y_root() + 100;
    Fl::handle(FL_DND_ENTER, main_window);
    Fl::handle(FL_DND_DRAG, main_window);
    // Read before the release, while the drag is still over the window. It must be the window
    // itself, not a widget inside it.
    if (took_it)
      *took_it = Fl::belowmouse() == main_window;
    Fl::handle(FL_DND_RELEASE, main_window);
    // FLTK gets a pointer into uri_list, not a copy; that holds because the paste is handled
    // before this function returns.
    Fl::e_text = const_cast<char *>(uri_list.c_str());
    Fl::e_length = static_cast<int>(uri_list.size());
    main_window->handle(FL_PASTE);
    Fl::flush();
  });
}

// Percent-encodes a path byte by byte and leaves slashes bare, so that the folders stay apart. A
// space becomes %20, and the two UTF-8 bytes C3 A9 become %C3%A9. An absolute path gives three
// slashes after "file:".
std::string uri_of(const std::string &path) {
  std::string uri = "file://";
  // Unsigned, because a negative char would be widened with its sign and print as FFFFFFC3 instead
  // of C3.
  for (unsigned char c : path) {
    if (c == '/' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      // Room for the percent sign, two digits and the closing NUL.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri;
}

} // namespace

TEST(drop, a_level_palette_with_a_space_and_accents_in_its_name) {
  reset_editor();
  temp_folder dir;
  std::string path = dir.file("my levels/pal\xC3\xA9tte.bin");
  // write_bytes does not create folders, so this one must exist first.
  std::filesystem::create_directory(dir.file("my levels"));
  // 96 bytes are 48 entries of two bytes. That length is loaded at byte 32, entry 16, and fills
  // the palette up to byte 128.
  std::vector<uint8_t> level = pattern(96, 0x10);
  write_bytes(path, level);
  bool took_it = false;
  std::string log = drop(uri_of(path) + "\r\n", &took_it);
  EXPECT_TRUE(took_it) << "the window must take the drop itself";
  // rfind with position 0 asks whether the log starts with this text; what follows is left open.
  EXPECT_EQ(
      log.rfind("offset=32\nloading file" + path + "\nreading to buffer\n", 0),
      0u)
      << log;
  EXPECT_EQ(std::vector<uint8_t>(palette_data + 32, palette_data + 128), level);
  EXPECT_EQ(undo_depth(), 1u);
}

TEST(drop, several_files_open_in_order_each_its_own_way) {
  reset_editor();
  temp_folder dir;
  std::string character = dir.file("character.bin");
  std::string odd = dir.file("odd");
  std::string gpl = dir.file("colours.gpl");
  write_bytes(character, pattern(32, 0x40));
  write_bytes(odd, pattern(40, 0x02)); // any length but 96: the character way
  std::string text = "GIMP Palette\n252 252 252\t$0EEE\n";
  write_bytes(gpl, std::vector<uint8_t>(text.begin(), text.end()));
  // The list mixes a comment line, URIs with an empty host and one with the host localhost. The
  // comment must be skipped and the other three opened.
  std::string log = drop("# a comment line\r\n" + uri_of(character) + "\r\n" +
                         uri_of(odd) + "\r\nfile://localhost" + gpl + "\r\n");
  size_t first = log.find("offset=0\nloading file" + character + "\n");
  size_t second = log.find("offset=0\nloading file" + odd +
                           "\nwarning file "
                           "size not 32 bytes file size is: 40\n");
  size_t third = log.find("importing " + gpl + "\n");
  // These checks are needed beside the order checks: npos is the largest size_t, so a missing
  // second line would still count as later than the first.
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_NE(second, std::string::npos) << log;
  EXPECT_NE(third, std::string::npos) << log;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  // All three files write at entry 0, so finding the imported word there shows that the import ran
  // last.
  EXPECT_EQ(word_of(palette_data), 0x0EEE); // the import, last, at entry 0
  EXPECT_EQ(undo_depth(), 3u);
}

TEST(drop, what_is_not_a_local_file_is_refused_with_a_line) {
  reset_editor();
  // A mark that an unwanted load or undo step would disturb; it is checked again after the
  // refusals.
  palette_data[5] = 0x0A;
  std::string log =
      drop("https://example.com/pal.bin\r\nfile://elsewhere/pal.bin\r\n");
  EXPECT_EQ(log, "drop ignored: not local files: https://example.com/pal.bin "
                 "and 1 more\n");
  EXPECT_EQ(palette_data[5], 0x0A);
  EXPECT_EQ(undo_depth(), 0u);
  EXPECT_EQ(drop("\r\n"), "drop ignored: no files in it\n");
  // Dragged text, not files: one line, however long the text.
  EXPECT_EQ(drop("some text\nwith\nlines\n"),
            "drop ignored: not local files: some text and 2 more\n");
  // A single refused item has a wording of its own, and the last line needs no line end to count.
  EXPECT_EQ(drop("file://elsewhere/pal.bin"),
            "drop ignored: not a local file: file://elsewhere/pal.bin\n");
  // A name cut short by a NUL is not opened as the file it would name.
  temp_folder dir;
  write_bytes(dir.file("a.bin"), pattern(32, 0));
  // %00 decodes to a NUL, where a C string would end and name a.bin. That file exists, so opening
  // the shortened name would succeed and change the palette.
  std::string cut = uri_of(dir.file("a.bin")) + "%00.png";
  EXPECT_EQ(drop(cut),
            "drop ignored: a control character in the name: " + cut + "\n");
  EXPECT_EQ(palette_data[5], 0x0A);
  EXPECT_EQ(undo_depth(), 0u);
}

TEST(drop, a_paste_after_a_drop_is_a_paste_again) {
  reset_editor();
  temp_folder dir;
  write_bytes(dir.file("a.bin"), pattern(32, 0));
  drop(uri_of(dir.file("a.bin")));
  // The last argument picks the clipboard that Ctrl+V reads, not the mouse selection. Drops and
  // pastes both arrive as FL_PASTE, so a drop state left over would take this text for a URI list.
  Fl::copy("$0EEE", 5, 1);
  std::string log = stdout_of([] { press_key('v', FL_CTRL); });
  EXPECT_NE(log.find("pasted 1 entry from entry 0\n"), std::string::npos)
      << log;
}
