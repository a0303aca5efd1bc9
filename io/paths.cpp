/*
 * Takes paths apart and joins them as text, without looking at the files they name. The extension
 * and base name are cut from what file_name_of returns, so a dot in a folder's name does not
 * count. Only name_from may need the current folder.
 */
#include "paths.h"

#include <filesystem>

std::string folder_of(const std::string &path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  // For "/a" the slash is at 0, where substr would give an empty folder.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string file_name_of(const std::string &path) {
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extension_of(const std::string &path) {
  std::string name = file_name_of(path);
  std::string::size_type dot = name.rfind('.');
  if (dot == std::string::npos)
    return "";
  // ".gpl" gives "gpl" here, while base_name_of keeps it whole.
  std::string extension = name.substr(dot + 1);
  for (char &c : extension)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

std::string base_name_of(const std::string &path) {
  std::string name = file_name_of(path);
  std::string::size_type dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0)
    name.resize(dot);
  return name;
}

std::string path_in(const std::string &folder, const std::string &name) {
  if (!name.empty() && name[0] == '/')
    return name;
  if (folder.empty() || folder == ".")
    return name;
  return folder + (folder.back() == '/' ? "" : "/") + name;
}

std::string name_from(const std::string &folder, const std::string &path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path whole = fs::absolute(path, error);
  if (error)
    return path;
  fs::path base = fs::absolute(folder, error);
  if (error)
    return whole.lexically_normal().string();
  // Compares names only, without following symbolic links, so both sides are normalized first:
  // "/p/art/a.bin" from "/p/out" gives "../art/a.bin".
  fs::path relative =
      whole.lexically_normal().lexically_relative(base.lexically_normal());
  if (relative.empty())
    return whole.lexically_normal().string();
  return relative.string();
}
