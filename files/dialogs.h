// Questions the editor asks in a dialog of its own.
#ifndef FILES_DIALOGS_H
#define FILES_DIALOGS_H

#include "art/map.h"
#include "ops/import_art.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The title of the unsaved-changes question's window.
constexpr const char *quit_dialog_title = "level editor: unsaved changes";

// The quit question's answers.
enum class quit_answer { cancel, quit, save };
// Asks whether to quit although the palette has changes that are not saved:
// "Quit without saving", "Save" (File/Save, then quit), or "Cancel" (the
// default, also Return, Escape and closing the dialog). With `unplaced`
// ("entries A to B"), changes that have no file to go back to, Save is
// greyed and the question says so.
quit_answer ask_quit_without_saving(const std::string &unplaced = "");

// The title of the Set colour dialog's window.
constexpr const char *set_colour_dialog_title = "level editor: set colour";

// Asks for a colour word for entry `entry`, the field holding `current`;
// true with the text typed for OK (or Return), false for Cancel (also
// Escape and closing the dialog).
bool ask_colour_text(int entry, const std::string &current, std::string &text);

// The title of the dialog that asks where in a ROM a palette is.
constexpr const char *rom_place_dialog_title = "level editor: palette in ROM";

// Asks for the offset of a palette in a ROM ($1A2C0, 0x1A2C0 or decimal),
// the first line it fills and how many lines; false for Cancel. An offset
// that cannot be read is asked again, with the reason.
bool ask_rom_place(size_t &offset, int &first_line, int &lines);

// The title of the dialog that asks how a plane map is laid out.
constexpr const char *map_dialog_title = "level editor: plane map";

// The lines of help under the map dialog's fields, in their order: the
// cells a row, the art's first tile, the starting tile, the cells outside
// the art.
constexpr const char *map_help_lines[] = {
    "how many cells make one row of the map",
    "where in video memory the game loads the art's first tile",
    "the game's art tile, which the Enigma decoder adds to cells",
    "what the cells naming tiles outside the art show",
};
// The choices for the cells outside the art, in the order of
// outside_cells: the marker, and the backdrop entry (line 0, entry 0).
constexpr const char *outside_choice_labels = "magenta|backdrop (entry 0)";

// Asks for a map's cells a row (1 to 4096), where the art's first tile
// sits in video memory (0 to $7FF) and the starting tile word an Enigma
// map is decoded with (0 to $FFFF): decimal, $ or 0x; and what a cell
// that names a tile outside the art shows. Each field has a line of help
// under it. The fields start with the values given; false for Cancel. A
// value that cannot be read is asked again, with the reason.
bool ask_map_layout(int &columns, int &art_at, uint16_t &tile_base,
                    outside_cells &outside);

// The title of File/Import art...'s question.
constexpr const char *import_art_dialog_title = "level editor: import art";

// Asks for the lines a picture is given (first and last, 0 to 3), its
// dither and whether the palette's other lines stay for the tiles they
// show; the fields start with `how`. False for Cancel (also Escape and
// closing the window); a first line past the last is asked again, with the
// reason.
bool ask_art_import(art_import &how);

class Fl_Widget;
// Edit menu: Set colour..., the dialog, then the typed word written to the
// selected entry.
void set_colour_cb(Fl_Widget *w, void *);

#endif
