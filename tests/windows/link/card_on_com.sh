#!/bin/sh
# Runs the emulated card (a Linux program) with its line as COM<NUMBER> of the Wine prefix, for a
# Windows test that starts it but cannot wait for a Linux process: cardsim's process id goes to
# FOLDER/pid, its standard output to FOLDER/ready and, once it has ended, its exit status to
# FOLDER/exit. A time limit ends a card whose test died without stopping it.
# Usage: card_on_com.sh CARDSIM FOLDER NUMBER [cardsim options]
set -u
cardsim=$1 folder=$2 number=$3
shift 3
link=${WINEPREFIX:-$HOME/.wine}/dosdevices/com$number

# Wine hands its own standard output and error to the programs it starts; keep the test runner's
# pipes out of a card that might outlive its test.
exec >"$folder/run.log" 2>&1 </dev/null

# The shell that writes the process id becomes cardsim.
/usr/bin/timeout 600 /bin/sh -c 'echo $$ >"$0/pid.part" && mv "$0/pid.part" "$0/pid" && exec "$@" >"$0/ready" 2>"$0/errors"' \
  "$folder" "$cardsim" --link "$link" --status "$folder/status" --image "$folder/image" "$@"
echo "$?" >"$folder/exit.part" && mv "$folder/exit.part" "$folder/exit"
