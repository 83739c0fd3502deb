#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that every program, desktop entry, icon, metainfo
# file and manual page lands, and that each is what its name says; that the installed ctlsetup, run as
# bin/ctlsetup, registers a control put beside the program; and that each Chinese manual page names
# the options its English one names.
set -euo pipefail
build_dir=$1
fixture_control=$2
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

# The options a manual page names, one a line.
options_of() { gzip -dc "$1" | grep -o '\\-\\-[a-z][a-z\\-]*' | sed 's/\\//g' | sort -u; }

for program in fontpush glyphpad ctlsetup cardsim mkfontlib; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
  for page in "$prefix/share/man/man1/$program.1.gz" "$prefix/share/man/zh_CN/man1/$program.1.gz"; do
    [ -f "$page" ] && { gzip -dc "$page" | grep -qi "^\.TH $program 1 "; } || fail "$page is not the manual page of $program"
  done
  english=$(options_of "$prefix/share/man/man1/$program.1.gz")
  chinese=$(options_of "$prefix/share/man/zh_CN/man1/$program.1.gz")
  [ "$english" = "$chinese" ] || fail "the Chinese manual page of $program names other options than the English one:" \
    "$(diff <(echo "$english") <(echo "$chinese") | grep '^[<>]' | tr '\n' ' ')"
done
for program in fontpush glyphpad; do
  entry=$prefix/share/applications/$program.desktop
  [ -f "$entry" ] && { desktop-file-validate "$entry" || status=1; }
done
# A menu entry for ctlsetup would fail on every fresh install: the control comes with other software.
[ ! -e "$prefix/share/applications/ctlsetup.desktop" ] || fail "ctlsetup has a menu entry"
for program in fontpush glyphpad ctlsetup; do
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
# bin/ctlsetup is a link to the program in a folder of the package's own, where its control goes.
[ "$(readlink -f "$prefix/bin/ctlsetup")" = "$(readlink -f "$prefix/lib/glyphfeed/ctlsetup")" ] \
  || fail "bin/ctlsetup does not lead to lib/glyphfeed/ctlsetup"
cp "$fixture_control" "$prefix/lib/glyphfeed/TaviqCommQ8.ocx"
cp "$fixture_control" "$prefix/bin/TaviqCommQ8.ocx"
report=$(cd / && QT_QPA_PLATFORM=offscreen "$prefix/bin/ctlsetup" 2>&1) \
  || fail "the installed ctlsetup did not register the control beside it: $report"
[ "$(wc -l <"$prefix/lib/glyphfeed/TaviqCommQ8.ocx.calls" 2>/dev/null)" = 1 ] \
  || fail "the control in lib/glyphfeed was not registered once"
[ ! -e "$prefix/bin/TaviqCommQ8.ocx.calls" ] || fail "ctlsetup registered the control beside the link in bin"
exit $status
