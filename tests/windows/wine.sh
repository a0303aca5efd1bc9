#!/bin/bash
# Runs a Windows program in a Wine of its own; its exit status is this
# script's.
# Usage: wine.sh PROGRAM.exe [ARGUMENT...]
set -u
. "$(dirname "$0")/wine_lib.sh"
wine_begin
trap wine_end EXIT
wine "$@"
