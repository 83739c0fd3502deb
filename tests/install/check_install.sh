#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that every program, desktop entry and icon lands.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
status=0
for program in fontpush glyphpad ctlsetup cardsim mkfontlib; do
  [ -x "$prefix/bin/$program" ] || { echo "missing bin/$program"; status=1; }
done
for program in fontpush glyphpad ctlsetup; do
  entry=$prefix/share/applications/$program.desktop
  if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || status=1
  else
    echo "missing $entry"; status=1
  fi
  [ -f "$prefix/share/icons/hicolor/48x48/apps/$program.png" ] || { echo "missing icon of $program"; status=1; }
done
exit $status
