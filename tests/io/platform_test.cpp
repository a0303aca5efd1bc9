// The symbols of the libraries the program has loaded, looked up without
// ever loading one.
#include "io/platform.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

TEST(loaded_library_symbol, finds_a_function_of_a_library_loaded_already) {
  EXPECT_NE(loaded_library_symbol("libc.so.6", "strlen"), nullptr);
  EXPECT_EQ(loaded_library_symbol("libc.so.6", "no_such_function_here"),
            nullptr);
}

TEST(loaded_library_symbol, never_loads_a_library) {
  // GLib is on the machine (the toolkit's dialog needs it) but these tests
  // never load it.
  const char *library = "libglib-2.0.so.0";
  ASSERT_EQ(dlopen(library, RTLD_LAZY | RTLD_NOLOAD), nullptr);
  EXPECT_EQ(loaded_library_symbol(library, "g_log_set_writer_func"), nullptr);
  EXPECT_EQ(dlopen(library, RTLD_LAZY | RTLD_NOLOAD), nullptr)
      << "the look-up loaded " << library;
  EXPECT_EQ(loaded_library_symbol("libno-such-library.so.0", "f"), nullptr);
}
