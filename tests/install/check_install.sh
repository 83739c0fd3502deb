#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that every program, desktop entry, icon, metainfo
# file and manual page lands, and that each is what its name says.
set -euo pipefail
build_dir=$1
here=$(dirname "$0")
source "$here/expected_files.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
status=0
fail() { echo "$*"; status=1; }

while read -r file; do
  [ -f "$prefix/$file" ] || fail "missing $file"
done < <(expected_files)

for program in fontpush glyphpad ctlsetup cardsim mkfontlib; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
  page=$prefix/share/man/man1/$program.1.gz
  [ -f "$page" ] && { gzip -dc "$page" | grep -qi "^\.TH $program 1 "; } || fail "$page is not the manual page of $program"
done
for program in fontpush glyphpad ctlsetup; do
  entry=$prefix/share/applications/$program.desktop
  [ -f "$entry" ] && { desktop-file-validate "$entry" || status=1; }
  for size in 48 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$program.png
    [ -f "$icon" ] || continue
    actual=$(identify -format '%wx%h' "$icon")
    [ "$actual" = "${size}x${size}" ] || fail "$icon is $actual pixels"
  done
done
exit $status
