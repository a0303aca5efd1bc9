// Palette/Water palette: which of the dry and water palettes the editor
// works on, and File/Save of both when the editor quits.
#ifndef OPS_WATER_H
#define OPS_WATER_H

#include "game/sonic_ram.h"
#include "ops/result.h"

#include <string>

// Whether a water palette is open (the menu item has something to do),
// and whether it is the one worked on (the item's check).
bool can_switch_water_palette();
bool water_palette_worked_on();
// Makes the other palette the one worked on, logging "palette: water" or
// "palette: dry".
change switch_water_palette();
// File/Save of the working palette, then of the waiting one: what the quit
// question's Save does.
outcome save_both_to_places();

// The game the screen window names (none, Sonic 1, Sonic 2): the save
// state open, if one is, opens again under it.
outcome name_screen_game(sonic_game game);
// For a state of the game the screen window names: its dry and water
// palettes from the game's RAM into the dry and water palettes as one undo
// step `what`, every entry with its place in the state's RAM, the dry one
// working. False when no game is named or the buffers are all zero, which
// is told ("NAME: the game's palette buffers are not in this state") when
// its colour memory holds colours: the colour memory opens as before.
bool open_game_palettes(const std::string &path, const std::string &state,
                        const std::string &what, change &c);

#endif
