// The items of a drop as file managers send them: a text/uri-list.
#ifndef IO_URI_LIST_H
#define IO_URI_LIST_H

#include <string>
#include <vector>

struct dropped_item {
  bool local;       // a file on this machine
  std::string path; // its path, percent-decoded; the item itself otherwise
  std::string uri;  // the item as the drop gave it
};
// The items of a text/uri-list (file:// URIs, or plain paths), comments and
// empty lines left out.
std::vector<dropped_item> parse_uri_list(const std::string &uri_list);

#endif
