#!/usr/bin/env bash
# Installs the built game into a temporary prefix and, as a Debian package, into a
# temporary root, and starts each installed copy headless: it must find its content
# beside itself, not in the source tree. Usage: install-and-run.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
unset TIDYROOM_DATA

expect_runs_from() { # PREFIX
  local out=$work/run.txt
  "$1/bin/tidyroom" --headless --frames 10 --store :memory: > "$out" 2>&1 || { cat "$out"; exit 1; }
  grep -q "content $1/share/tidyroom" "$out" || { echo "not run from $1/share/tidyroom:"; cat "$out"; exit 1; }
  "$1/bin/tidyroom" --version | grep "^Tidy Room [0-9]" > /dev/null
}

# --- cmake --install -------------------------------------------------------------
cmake --install "$build" --prefix "$work/p" > /dev/null
for f in bin/tidyroom share/tidyroom/scene.json share/applications/tidyroom.desktop \
         share/icons/hicolor/16x16/apps/tidyroom.png share/icons/hicolor/512x512/apps/tidyroom.png \
         share/metainfo/io.github.tidyroom.TidyRoom.metainfo.xml share/man/man6/tidyroom.6 \
         share/doc/TidyRoom/LICENSE; do
  [ -e "$work/p/$f" ] || { echo "not installed: $f"; exit 1; }
done
expect_runs_from "$work/p"
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$work/p/share/applications/tidyroom.desktop"; fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$work/p/share/metainfo/io.github.tidyroom.TidyRoom.metainfo.xml" > "$work/as.txt" 2>&1 ||
    { cat "$work/as.txt"; exit 1; }
fi
if command -v man > /dev/null; then man -l "$work/p/share/man/man6/tidyroom.6" > /dev/null 2>&1 || { echo "the man page does not render"; exit 1; }; fi
echo "install: ok"

# --- cpack -G DEB ----------------------------------------------------------------
if ! command -v dpkg-deb > /dev/null || ! command -v dpkg-shlibdeps > /dev/null; then
  echo "install: no dpkg tools; the package part is skipped"
  exit 0
fi
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" > "$work/cpack.txt" 2>&1) || { cat "$work/cpack.txt"; exit 1; }
deb=$(ls "$work"/pkg/*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/tidyroom ./usr/share/applications/tidyroom.desktop ./usr/share/man/man6/tidyroom.6 \
         ./usr/share/metainfo/io.github.tidyroom.TidyRoom.metainfo.xml ./usr/share/tidyroom/scene.json; do
  grep -F "$f" > /dev/null <<< "$contents" || { echo "not in the package: $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "package depends: $depends"
case "$depends" in *-dev*) echo "a build-only package among the dependencies"; exit 1 ;; esac
echo "$depends" | grep -q "libsdl2" || { echo "SDL2 missing from the dependencies"; exit 1; }
dpkg -x "$deb" "$work/root"
expect_runs_from "$work/root/usr"
echo "package: ok"
