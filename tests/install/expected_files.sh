# Prints, one a line and relative to the installation prefix, every file that installing GlyphFeed must give.
expected_files() {
  local program size
  for program in fontpush glyphpad ctlsetup cardsim mkfontlib; do
    echo "bin/$program"
    echo "share/man/man1/$program.1.gz"
    echo "share/man/zh_CN/man1/$program.1.gz"
  done
  # ctlsetup's control goes beside the program itself; bin/ctlsetup is a link to it.
  echo lib/glyphfeed/ctlsetup
  for program in fontpush glyphpad; do
    echo "share/applications/$program.desktop"
  done
  for program in fontpush glyphpad ctlsetup; do
    echo "share/metainfo/org.example.glyphfeed.$program.metainfo.xml"
    echo "share/icons/hicolor/scalable/apps/$program.svg"
    for size in 48 128 256; do
      echo "share/icons/hicolor/${size}x${size}/apps/$program.png"
    done
  done
  echo share/mime/packages/glyphfeed.xml
  echo share/doc/glyphfeed/copyright
  echo share/doc/glyphfeed/changelog.Debian.gz
}
