// The parts of a path, and whether two paths name one file: what the
// program's layers ask of a path, answered in one place.
#ifndef IO_PATHS_H
#define IO_PATHS_H

#include <string>

// The folder part of a path ("." for a bare name, "/" at the root).
std::string folder_of(const std::string &path);
// The name part of a path: what follows its last folder separator.
std::string file_name_of(const std::string &path);
// The extension of a path's name, lower-cased, without its dot ("" when
// the name has none).
std::string extension_of(const std::string &path);
// The name without its extension ("level" for "out/level.gpl"); a name
// that starts with its only dot keeps it.
std::string base_name_of(const std::string &path);
// A name written relative to a folder as a path to open: the name itself
// when it is absolute, else the folder's path and the name.
std::string path_in(const std::string &folder, const std::string &name);
// A path as a name relative to a folder ("../art/a.bin"), for a file
// that others read from that folder: one that names that very file when
// read from the folder, which the system reaches through its links (so
// "../" goes up from where a linked folder really is); the absolute path
// when there is no such name.
std::string name_from(const std::string &folder, const std::string &path);
// The path with `extension` (".gpl") added when it is a new name without
// one; a file that exists already (chosen in a dialog) keeps its name.
std::string with_default_extension(const std::string &path,
                                   const std::string &extension);
// True when both paths name one existing file.
bool same_file(const std::string &a, const std::string &b);

#endif
