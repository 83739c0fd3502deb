#!/bin/sh
# Runs the emulated card (a Linux program) with its line as COM<NUMBER> of the Wine prefix, for a
# Windows test that starts it but cannot wait for a Linux process: cardsim's standard output goes
# to FOLDER/ready, its process id to FOLDER/pid and, once it has ended, its exit status to
# FOLDER/exit. A time limit ends a card whose test died without stopping it.
# Usage: card_on_com.sh CARDSIM FOLDER NUMBER [cardsim options]
set -u
cardsim=$1 folder=$2 number=$3
shift 3
link=${WINEPREFIX:-$HOME/.wine}/dosdevices/com$number

/usr/bin/timeout 600 "$cardsim" --link "$link" --status "$folder/status" --image "$folder/image" "$@" \
  >"$folder/ready" 2>"$folder/errors" &
card=$!
echo "$card" >"$folder/pid.part" && mv "$folder/pid.part" "$folder/pid"
wait "$card"
echo "$?" >"$folder/exit.part" && mv "$folder/exit.part" "$folder/exit"
