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

# A file manager that reads the installed MIME type names hz16.lib with it and offers both programs.
mime_type=application/x-glyphfeed-font-library
cp -r "$prefix/share/mime" "$prefix/mime-cache"
update-mime-database "$prefix/mime-cache" || fail "update-mime-database refuses share/mime/packages"
grep -qxF "50:$mime_type:hz16.lib" "$prefix/mime-cache/globs2" || fail "the MIME database does not name hz16.lib $mime_type"
for program in fontpush glyphpad; do
  entry=$prefix/share/applications/$program.desktop
  grep -qx "MimeType=.*$mime_type;.*" "$entry" || fail "$program.desktop does not open $mime_type"
  grep -qx "Exec=$program %f" "$entry" || fail "$program.desktop does not pass the file it opens"
done
exit $status
