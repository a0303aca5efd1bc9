# A Wine of a test's own: wine_begin makes a new prefix (no Mono or Gecko
# installer, a UTF-8 locale) and starts it; wine_end stops its wineserver
# and removes it. Sourced by the Windows tests.

wine_begin() {
  wine_prefix=$(mktemp -d "${TMPDIR:-/tmp}/level-editor-wine.XXXXXX")
  export WINEPREFIX=$wine_prefix WINEDLLOVERRIDES="mscoree,mshtml=" \
    WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8
  # The prefix is made first, so that its set-up's messages stay out of
  # the programs' output.
  wine wineboot --init >/dev/null 2>&1
}

wine_end() {
  [ -n "${wine_prefix:-}" ] || return 0
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  rm -rf "$wine_prefix"
  wine_prefix=
}
