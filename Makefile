# make run: install what running needs, build the two programs, open the
#   editor (ARGS go to FLTK)
# make test: install what the tests need too, build plainly and with
#   sanitizers, run every test
# make deb, make bench, make screenshot, make install, make format,
#   make windows, make windows-zip: see the documents the README lists

# What building and running the programs needs. fluid: FLTK's CMake
# package refuses to load when its fluid is missing.
RUN_PACKAGES := g++ cmake make dpkg-dev libfltk1.3-dev fluid libpng-dev \
                zlib1g-dev
# What the tests need besides: GoogleTest, an X server and the tools that
# drive the window, the manual page checker, the Debian package tools, the
# emulators and the 68000 assembler, strace for injected faults, and GTK 2,
# whose file dialog FLTK uses where it is installed.
TEST_PACKAGES := libgtest-dev xvfb xauth xdotool xclip imagemagick python3 \
                 x11-utils procps groff-base debhelper lintian \
                 desktop-file-utils fakeroot netpbm clang libclang-rt-14-dev \
                 blastem mednafen binutils-m68k-linux-gnu strace libgtk2.0-0
# What the benchmark's pictures come from: photographs and paintings,
# boot screens, icons (see bench/quantise.sh).
BENCH_PACKAGES := mate-backgrounds desktop-base fvwm-icons
# What the Windows build needs: the cross compiler (with POSIX threads);
# for its tests Wine, GoogleTest's source and Python (for the fixtures);
# for its zip file the manual page formatter.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix cmake make groff-base
WINDOWS_TEST_PACKAGES := wine wine64 googletest python3
# FLTK from third_party/, static, with its own libpng and zlib; its tests,
# examples and manuals are not in the copy.
WINDOWS_TOOLCHAIN := $(CURDIR)/cmake/windows-x64.cmake
WINDOWS_FLTK_OPTIONS := -DCMAKE_BUILD_TYPE=Release \
  -DOPTION_USE_SYSTEM_LIBPNG=OFF -DOPTION_USE_SYSTEM_ZLIB=OFF \
  -DOPTION_USE_SYSTEM_LIBJPEG=OFF -DOPTION_BUILD_SHARED_LIBS=OFF \
  -DOPTION_USE_GL=OFF -DFLTK_BUILD_TEST=OFF -DFLTK_BUILD_EXAMPLES=OFF \
  -DOPTION_BUILD_HTML_DOCUMENTATION=OFF -DOPTION_BUILD_PDF_DOCUMENTATION=OFF
WINDOWS_CMAKE_FLAGS ?=
# What `make deps` installs; the targets below choose.
PACKAGES = $(RUN_PACKAGES)
JOBS := $(shell nproc)
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0
# Root installs for everyone, under /usr/local; anyone else into ~/.local.
ifeq ($(shell id -u),0)
PREFIX ?= /usr/local
else
PREFIX ?= $(HOME)/.local
endif
CMAKE_FLAGS ?=
PROGRAMS := level-editor level-palette

.PHONY: all deps test-deps build programs build-asan run test deb bench \
        screenshot install format windows windows-zip windows-tests

all: build

# Installs the Debian packages of PACKAGES that are missing: as root
# directly, through sudo otherwise; without either it names them and stops.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | \
	    grep -q '^install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then sudo=""; \
	  elif command -v sudo >/dev/null 2>&1; then sudo=sudo; \
	  else \
	    echo "missing Debian packages:$$missing; as root run: apt-get update && apt-get install --no-install-recommends$$missing" >&2; \
	    exit 1; \
	  fi; \
	  echo "installing:$$missing"; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive \
	    apt-get install -y --no-install-recommends $$missing; \
	fi

# The packages of the tests as well as of the programs.
test-deps:
	@$(MAKE) --no-print-directory deps \
	  PACKAGES="$(RUN_PACKAGES) $(TEST_PACKAGES)"

# The two programs only: what `make run` and `make install` need.
programs: deps
	cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS) --target $(PROGRAMS)

# Everything, tests included.
build: test-deps
	cmake -S . -B build -DLEVEL_EDITOR_TESTS=ON $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

build-asan: test-deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLEVEL_EDITOR_SANITIZE=ON \
	  -DLEVEL_EDITOR_TESTS=ON $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)

# The editor is an X program: without a display it says how to get one.
run: programs
	@if [ -z "$${DISPLAY:-}" ]; then \
	  echo "level-editor needs an X display, and DISPLAY is not set." >&2; \
	  echo "On a machine without one, run: xvfb-run make run" >&2; \
	  exit 1; \
	fi
	./build/level-editor $(ARGS)

# The tests build with warnings as errors; the Windows build's tests run
# under Wine against the Linux build.
test: CMAKE_FLAGS += -DLEVEL_EDITOR_WERROR=ON
test: build build-asan windows-tests
	cd build && ctest --output-on-failure -j 4
	cd build-asan && $(SANITIZER_ENV) ctest --output-on-failure -j 4
	cd build-windows && ctest --output-on-failure -j 4

# Both programs for 64-bit Windows, into build-windows/: FLTK first, from
# its source in third_party/, then the programs on it.
windows:
	@$(MAKE) --no-print-directory deps PACKAGES="$(WINDOWS_PACKAGES)"
	cmake -S third_party/fltk -B build-windows/fltk \
	  -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) $(WINDOWS_FLTK_OPTIONS)
	cmake --build build-windows/fltk -j $(JOBS)
	cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=Release -DFLTK_DIR=$(CURDIR)/build-windows/fltk \
	  $(WINDOWS_CMAKE_FLAGS)
	cmake --build build-windows -j $(JOBS) --target $(PROGRAMS)

# The Windows build with its tests, which compare with the Linux build.
windows-tests: build
	@$(MAKE) --no-print-directory deps \
	  PACKAGES="$(WINDOWS_PACKAGES) $(WINDOWS_TEST_PACKAGES)"
	@$(MAKE) --no-print-directory windows WINDOWS_CMAKE_FLAGS="\
	  -DLEVEL_EDITOR_TESTS=ON -DLEVEL_EDITOR_WERROR=ON \
	  -DLEVEL_EDITOR_LINUX_BUILD=$(CURDIR)/build $(WINDOWS_CMAKE_FLAGS)"
	cmake --build build-windows -j $(JOBS)

# The two programs with a README of their own, the documents, the licences
# and the manual pages as text, in
# build-windows/level-editor-VERSION-windows-x64.zip.
windows-zip: windows
	bash packaging/windows_zip.sh "$(CURDIR)" "$(CURDIR)/build-windows"

# A Debian package of both programs, into build/.
deb: test-deps
	bash packaging/make_deb.sh "$(CURDIR)" "$(CURDIR)/build"

bench: CMAKE_FLAGS += -DLEVEL_EDITOR_BENCH=ON
bench: build
	@$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_PACKAGES)"
	bash bench/run.sh build
	bash bench/cli_convert.sh build
	bash bench/cli_game.sh build
	bash bench/quantise.sh build

screenshot: build
	bash docs/screenshot.sh build docs/editor.png

install: programs
	cmake --install build --prefix $(PREFIX)

format:
	@git rev-parse --is-inside-work-tree >/dev/null 2>&1 || \
	  { echo "make format: no git checkout: it formats the files git tracks" >&2; \
	    exit 1; }
	@$(MAKE) --no-print-directory deps PACKAGES=clang-format
	clang-format -i $$(git ls-files '*.cpp' '*.h' ':!third_party')
