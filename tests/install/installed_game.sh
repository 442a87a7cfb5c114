#!/usr/bin/env bash
# installed_game.sh CMAKE BUILD_DIR: installs the game from the build into a fresh prefix as a package would, checks
# the desktop files, then starts the installed game headless on its menu scenes: it must find its content under
# share/hollowtide (there is none beside the binary) and say nothing is missing.
set -u
cmake="$1"
build="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"
fail() { echo "installed game: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" --component game > "$work/install.log" || fail "cmake --install failed"
for f in bin/hollowtide share/hollowtide/assets/l10n/en/GameServices.json share/hollowtide/assets/Layouts/GPSPanel.layout \
         share/applications/org.hollowtide.Hollowtide2.desktop share/metainfo/org.hollowtide.Hollowtide2.metainfo.xml \
         share/icons/hicolor/256x256/apps/hollowtide.png share/icons/hicolor/48x48/apps/hollowtide.png; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
[ -e "$prefix/bin/assets" ] && fail "the content was installed beside the binary"

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/org.hollowtide.Hollowtide2.desktop" || fail "bad desktop entry"
fi
grep -qx 'MimeType=x-scheme-handler/hollowtide;' "$prefix/share/applications/org.hollowtide.Hollowtide2.desktop" \
  || fail "the desktop entry does not register the game's link scheme"
grep -qx 'Exec=hollowtide %u' "$prefix/share/applications/org.hollowtide.Hollowtide2.desktop" \
  || fail "the desktop entry does not hand the game its link"

if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.hollowtide.Hollowtide2.metainfo.xml" > "$work/as.log" \
    || { cat "$work/as.log"; fail "bad AppStream metadata"; }
fi

# From another folder, so that nothing is found by accident in the working directory.
mkdir -p "$work/elsewhere"
for scene in StartScene GameServices; do
  (cd "$work/elsewhere" && "$prefix/bin/hollowtide" --headless --scene "$scene" --data-dir "$work/data" \
      > "$work/out" 2> "$work/err") || { cat "$work/err"; fail "the installed game failed on $scene"; }
  if grep -E '\[(warning|error)\]' "$work/err"; then fail "the installed game complained on $scene"; fi
done
echo "installed game: $(find "$prefix" -type f | wc -l) files; it starts from $prefix/bin and finds its content"
