#!/usr/bin/env bash
# Runs every command of a guide, in order, as a technician would type them: the lines of each fenced
# block tagged ```sh in DOCUMENT. A command that ends with a status other than 0 fails the test, and
# the failure names the document's line.
#
# What stands in for the technician's machine, all inside a scratch folder:
# - the package: the build installed into ROOT/usr (the .deb itself is checked by scripts/test-package);
#   ROOT/usr/bin comes first on PATH, so the commands run the installed programs;
# - root: a stub `sudo` checks the form of each command the guides give it; `apt install` and
#   `usermod` are checked only for their form (they would change this machine), `cp` into the
#   control's folder is carried out;
# - the USB serial adapters: /dev/ttyUSB0 and /dev/ttyUSB1 in the commands are read as ROOT/dev/ttyUSB0
#   and ROOT/dev/ttyUSB1, the links of two emulated cards (A cards numbered 0 and 1 on each line),
#   and /usr/lib/glyphfeed as ROOT/usr/lib/glyphfeed;
# - home: HOME is ROOT/home/li, whose 下载 (the working folder at the start) holds the package file
#   and the communication control, and whose 字库 holds a font library hz16.lib;
# - the screen: the window programs run without a display (Qt's offscreen platform) with a probe
#   preloaded (window_probe.cpp) that ends each once its own window is up, and fails it when any
#   other window shows (a message box, a file chooser, ctlsetup's failure), each within a deadline.
set -euo pipefail
document=$(realpath "$1") build_dir=$2 version=$3 window_probe=$(realpath "$4") fixture_control=$5

root=$(mktemp -d)
cards=()
cleanup() {
  local pid
  for pid in "${cards[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT

cmake --install "$build_dir" --prefix "$root/usr" >/dev/null

home=$root/home/li
mkdir -p "$home/下载" "$home/字库" "$root/dev" "$root/stubs"
mkdir -m 700 "$root/run"
deb=glyphfeed_${version}-1_$(dpkg --print-architecture).deb
: > "$home/下载/$deb"
cp "$fixture_control" "$home/下载/TaviqCommQ8.ocx"
head -c 523264 /dev/urandom > "$home/字库/hz16.lib"

cat > "$root/stubs/sudo" <<STUB
#!/usr/bin/env bash
# Checks the form of what the guides run as root.
case "\$*" in
  "apt install ./$deb") exit 0 ;;
  "usermod -aG dialout \$USER") [ -n "\$USER" ] && exit 0 ;;
  "cp "*" $root/usr/lib/glyphfeed/") [ \$# -eq 3 ] && exec "\$@" ;;
esac
echo "sudo stub: a command the guides do not give: \$*" >&2
exit 1
STUB
chmod +x "$root/stubs/sudo"

for line in 0 1; do
  "$root/usr/bin/cardsim" --link "$root/dev/ttyUSB$line" --card-number 0-1 \
    --image "$root/card$line.bin" >/dev/null &
  cards+=($!)
done
for _ in $(seq 300); do
  [ -e "$root/dev/ttyUSB0" ] && [ -e "$root/dev/ttyUSB1" ] && break
  sleep 0.1
done
[ -e "$root/dev/ttyUSB0" ] && [ -e "$root/dev/ttyUSB1" ] || { echo "the emulated cards did not start" >&2; exit 1; }

# The document's commands, each preceded by its line number in the document.
script=$root/commands.sh
awk -v root="$root" '
  /^```sh[[:space:]]*$/ { inside = 1; next }
  /^```/ { inside = 0; next }
  inside && !/^[[:space:]]*(#|$)/ {
    gsub("/dev/ttyUSB", root "/dev/ttyUSB")
    gsub("/usr/lib/glyphfeed", root "/usr/lib/glyphfeed")
    printf "guide_line=%d\n%s\n", NR, $0
    count++
  }
  END { if (count == 0) { print "echo no command found >&2; exit 1" } }
' "$document" > "$script"

cd "$home/下载"
env -u XDG_CONFIG_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" USER=li \
  XDG_RUNTIME_DIR="$root/run" PATH="$root/stubs:$root/usr/bin:$PATH" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
  DOCUMENT="$document" PROBE="$window_probe" bash -c '
  set -eE -o pipefail
  trap '\''status=$?; echo "$DOCUMENT:$guide_line: status $status: $(sed -n "${guide_line}p" "$DOCUMENT")" >&2; exit 1'\'' ERR
  # A deadline for each: a window that the probe missed would wait for a click forever.
  fontpush() {
    local deadline=60
    [[ " $* " != *" --upload "* ]] || deadline=600
    LD_PRELOAD=$PROBE GLYPHFEED_PROBE_WINDOW=glyphfeed::UploadDialog timeout $deadline fontpush "$@"
  }
  glyphpad() { LD_PRELOAD=$PROBE GLYPHFEED_PROBE_WINDOW=glyphfeed::GlyphEditorDialog timeout 60 glyphpad "$@"; }
  ctlsetup() { LD_PRELOAD=$PROBE GLYPHFEED_PROBE_WINDOW= timeout 60 ctlsetup "$@"; }
  source "$0"
' "$script"
echo "every command of $document ran"
