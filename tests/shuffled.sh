#!/bin/bash
# Runs a test program whole, its cases in a random order, and says the
# seed first, so that a failure can be run again in the same order with
# PROGRAM --gtest_shuffle --gtest_random_seed=SEED (or LEVEL_EDITOR_SEED).
# Usage: tests/shuffled.sh PROGRAM [ARG...]
set -u
seed=${LEVEL_EDITOR_SEED:-$(((RANDOM << 15 | RANDOM) % 99999 + 1))}
echo "shuffled with seed $seed: $* --gtest_shuffle --gtest_random_seed=$seed"
exec "$@" --gtest_shuffle --gtest_random_seed="$seed"
