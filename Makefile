# make run: install what is missing, build, open the editor (ARGS go to FLTK)
# make test: install, build plainly and with sanitizers, run every test
# make bench, make screenshot, make install, make format: see the README

# fluid: FLTK's CMake package refuses to load when its fluid is missing.
PACKAGES := g++ cmake make dpkg-dev libfltk1.3-dev fluid libgtest-dev libpng-dev \
            xvfb xauth xdotool xclip imagemagick x11-utils procps groff-base
JOBS := $(shell nproc)
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0
PREFIX ?= $(HOME)/.local
CMAKE_FLAGS ?=

.PHONY: all deps build build-asan run test bench screenshot install format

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
	    echo "missing Debian packages:$$missing; as root run: apt-get install$$missing" >&2; \
	    exit 1; \
	  fi; \
	  echo "installing:$$missing"; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive \
	    apt-get install -y --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

build-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLEVEL_EDITOR_SANITIZE=ON \
	  $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)

run: build
	./build/level-editor $(ARGS)

# The tests build with warnings as errors.
test: CMAKE_FLAGS += -DLEVEL_EDITOR_WERROR=ON
test: build build-asan
	cd build && ctest --output-on-failure -j 4
	cd build-asan && $(SANITIZER_ENV) ctest --output-on-failure -j 4

bench: CMAKE_FLAGS += -DLEVEL_EDITOR_BENCH=ON
bench: build
	bash bench/run.sh build
	bash bench/cli_convert.sh build

screenshot: build
	bash docs/screenshot.sh build docs/editor.png

install: build
	cmake --install build --prefix $(PREFIX)

format:
	@$(MAKE) --no-print-directory deps PACKAGES=clang-format
	clang-format -i $$(git ls-files '*.cpp' '*.h')
