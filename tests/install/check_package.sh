#!/usr/bin/env bash
# Builds the Debian package from the build into a scratch folder and checks its fields, its files, the
# programs in it and their hardening, its licence, its Chinese manual pages, its AppStream metainfo and
# what lintian says of it.
set -euo pipefail
build_dir=$(realpath "$1")
project_version=$2
hardening=$3  # "hardened" when the build has the distribution's flags (not a Debug build)
here=$(dirname "$0")
source "$here/expected_files.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
fail() { echo "$*"; status=1; }

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log"; exit 1; }
arch=$(dpkg --print-architecture)
debs=("$scratch"/glyphfeed_*_"$arch".deb)
[ -f "${debs[0]}" ] || { echo "cpack made no glyphfeed_VERSION_$arch.deb:"; ls "$scratch"; exit 1; }
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = glyphfeed ] || fail "Package is '$(field Package)'"
version=$(field Version)
[[ $version == "$project_version"-* ]] || fail "Version $version is not of the project's version $project_version"
[ "$(basename "$deb")" = "glyphfeed_${version}_$arch.deb" ] || fail "the package is named $(basename "$deb")"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends does not name $library: $depends"
done
[[ ", $depends," =~ ,\ qt6-translations-l10n[\ ,] ]] || fail "Depends does not name qt6-translations-l10n: $depends"
for name in Maintainer Section Description; do
  [ -n "$(field "$name")" ] || fail "no $name"
done

dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./||' >"$scratch/contents"
while read -r file; do
  grep -qxF "usr/$file" "$scratch/contents" || fail "the package lacks /usr/$file"
done < <(expected_files)

root=$scratch/root
dpkg-deb --extract "$deb" "$root"
changelog_version=$(gzip -dc "$root/usr/share/doc/glyphfeed/changelog.Debian.gz" | sed -n '1s/^glyphfeed (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "the changelog's latest entry is '$changelog_version', the package $version"
for program in fontpush glyphpad ctlsetup cardsim mkfontlib; do
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version 2>&1) \
    || fail "the packaged $program --version failed: $answer"
  [ "$answer" = "$program (GlyphFeed) $project_version" ] || fail "the packaged $program says '$answer'"
done
for metainfo in "$root"/usr/share/metainfo/*.xml; do
  appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/validate.log" 2>&1 \
    || { cat "$scratch/validate.log"; fail "$(basename "$metainfo") is not valid AppStream metainfo"; }
  grep -qx '  <project_license>MIT</project_license>' "$metainfo" || fail "$(basename "$metainfo") does not say MIT"
done

# Built with the distribution's hardening flags: fortified functions, stack protector, read-only
# relocations and immediate binding, position-independent. Control-flow protection is not among the
# flags Debian 12's dpkg-buildflags gives, so it is not asked for. A Debug build (the sanitizer run)
# has none of them.
[ "$hardening" = hardened ] || echo "a build without the distribution's flags: their hardening is not checked"
for program in "$root"/usr/bin/* "$root"/usr/lib/glyphfeed/*; do
  [ "$hardening" = hardened ] || break
  [ -L "$program" ] && continue
  hardening-check --nocfprotection "$program" >"$scratch/hardening.log" 2>&1 \
    || { cat "$scratch/hardening.log"; fail "${program#"$root"} is not built with the hardening flags"; }
done

# The MIT licence, as Debian names it.
copyright=$root/usr/share/doc/glyphfeed/copyright
grep -qx 'License: Expat' "$copyright" || fail "the copyright file does not give the Expat (MIT) licence"
grep -q 'all rights' "$copyright" && fail "the copyright file still reserves all rights"

# man -L zh_CN finds each program's Chinese page, and its name line reads as the English one's.
for program in fontpush glyphpad ctlsetup cardsim mkfontlib; do
  found=$(MANPATH=$root/usr/share/man man -L zh_CN -w "$program" 2>&1) || true
  [ "$found" = "$root/usr/share/man/zh_CN/man1/$program.1.gz" ] \
    || fail "man -L zh_CN $program finds '$found', not the Chinese page"
  whatis=$(lexgrog "$found" 2>&1) || fail "the Chinese page of $program has no name line: $whatis"
done

# Neither errors nor warnings; what lintian only notes is shown.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || fail "lintian reports errors or warnings (or did not run)"
grep -v 'running with root privileges' "$scratch/lintian.log" || true
exit $status
