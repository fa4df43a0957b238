#!/usr/bin/env bash
# The Debian package of Helixpane for authors, as cpack makes it from a whole build: the four
# programs (the player without its debug information), a manual page for each and the README,
# with the dependencies the programs need.
# Usage: checkAuthorPackage.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "author-package: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
package="$(ls "$work"/helixpane_*.deb)"
contents="$(dpkg-deb --contents "$package")"
for file in ./usr/bin/helixpane-player ./usr/bin/helixpane-publish ./usr/bin/helixpane-inspect ./usr/bin/helixpane-run \
  ./usr/share/doc/helixpane/README.md; do
  grep -q " $file\$" <<<"$contents" || fail "$file is missing"
done
info="$(dpkg-deb --info "$package")"
for needed in libmozjs-102-0 libirrlicht1.8 libcurl4 patchelf; do
  grep -q "Depends:.*$needed" <<<"$info" || fail "Depends lacks $needed: $info"
done

dpkg-deb --extract "$package" "$work/root"
readelf -S "$work/root/usr/bin/helixpane-player" | grep -q debug_info && fail "the player carries debug information"
for program in player publish inspect run; do
  page="$work/root/usr/share/man/man1/helixpane-$program.1"
  [ -f "$page" ] || page="$page.gz"
  [ -f "$page" ] || fail "no manual page for helixpane-$program"
  text="$(MANWIDTH=100 man -l "$page" 2>&1)"
  grep -q "^NAME" <<<"$text" || fail "the manual page of helixpane-$program has no NAME: $text"
  grep -Eq "helixpane-$program +-" <<<"$text" || fail "the manual page of helixpane-$program names no summary"
done
# The tools' pages are their --help: every option is there.
MANWIDTH=200 man -l "$work/root/usr/share/man/man1/helixpane-publish.1"* | grep -q -- "--bundle" || fail "the publishing tool's page lacks --bundle"
MANWIDTH=200 man -l "$work/root/usr/share/man/man1/helixpane-player.1"* | grep -q -- "-play:" || fail "the player's page lacks -play:"
echo "author-package: $(basename "$package") holds the programs, their manual pages and the README"
