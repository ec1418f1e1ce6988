#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game as a desktop would
# start it: from another folder, with no folder named to it. Then the same from a copy of
# the prefix somewhere else, and from the build folder itself. Prints the installed size, and
# fails above MAX_MB when given.
#   install_check.sh BUILD_DIR [MAX_MB]
set -euo pipefail
build="$(realpath "$1")"
max_mb="${2:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1
unset QUABRIX_DATA_DIR QUABRIX_ASSET_DIR

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

prefix="$work/prefix"
# Stripped, as a package ships it: the debug information is no part of the game.
cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; exit 1; }
pass "cmake --install --strip into $prefix"

# --- what lands where ---------------------------------------------------------------------
share="$prefix/share"
[ -x "$prefix/bin/quabrix" ] && pass "bin/quabrix" || fail "no executable bin/quabrix"
for f in quabrix/data/settings.txt quabrix/data/scenes/legend.txt quabrix/data/scenes/room_intro.txt \
         quabrix/data/scenes/room_level1.txt quabrix/data/scenes/room_level100.txt \
         quabrix/assets/sprites.txt quabrix/assets/fonts.txt quabrix/assets/sounds.txt; do
  [ -f "$share/$f" ] || fail "share/$f is missing"
done
# Every file a manifest names is installed beside it.
for manifest in sprites fonts sounds; do
  while read -r line; do
    case "$line" in ''|'#'*) continue ;; esac
    file="${line##* }"
    [ -f "$share/quabrix/assets/$file" ] || fail "$manifest.txt names $file, not installed"
  done <"$share/quabrix/assets/$manifest.txt"
done
pass "every asset the manifests name"
# Fonts: only those fonts.txt names, and one copy of a file however many names share it.
fonts_dir="$share/quabrix/assets/fonts"
for f in "$fonts_dir"/*.ttf; do
  [ -e "$f" ] || continue
  grep -q " fonts/$(basename "$f")\$" "$share/quabrix/assets/fonts.txt" || fail "$(basename "$f") is installed but no font names it"
done
twins=$(find "$share/quabrix" -name '*.ttf' -exec md5sum {} + | sort | uniq -w32 -d)
[ -z "$twins" ] && pass "each font file once" || fail "a font file is installed twice: $twins"

# --- the installed size --------------------------------------------------------------------
size_of() { du -sb "$@" | awk '{ s += $1 } END { printf "%.1f", s / 1048576 }'; }
total=$(size_of "$prefix")
echo "installed size: $total MB (program $(size_of "$prefix/bin") MB, data $(size_of "$share/quabrix") MB, of which sound $(size_of "$share/quabrix/assets/sounds") MB)"
if [ -n "$max_mb" ]; then
  awk -v t="$total" -v m="$max_mb" 'BEGIN { exit !(t < m) }' && pass "installed size under $max_mb MB" ||
    fail "installed size $total MB is not under $max_mb MB"
fi
leftovers=$(find "$share/quabrix" \( -name CMakeFiles -o -name '*.cmake' -o -name '*.o' -o -name '*.md' \) -print)
[ -z "$leftovers" ] && pass "no build leftovers in share/quabrix" || fail "build leftovers installed: $leftovers"

# --- the desktop entry and its icon --------------------------------------------------------
desktop="$share/applications/quabrix.desktop"
icon="$share/icons/hicolor/256x256/apps/quabrix.png"
if [ -f "$desktop" ]; then
  pass "share/applications/quabrix.desktop"
  [ "$(head -n1 "$desktop")" = "[Desktop Entry]" ] || fail "the desktop entry does not start with [Desktop Entry]"
  value() { sed -n "s/^$1=//p" "$desktop"; }
  [ "$(value Type)" = "Application" ] || fail "Type is not Application"
  [ -n "$(value Name)" ] || fail "no Name"
  exec_cmd="$(value Exec)"
  [ -x "$prefix/bin/${exec_cmd%% *}" ] || fail "Exec=$exec_cmd is not the installed program"
  [ "$(value Icon)" = "quabrix" ] || fail "Icon=$(value Icon) is not the installed icon's name"
  case "$(value Categories)" in *';') ;; *) fail "Categories must end in ';'" ;; esac
  dups=$(grep -o '^[A-Za-z]*=' "$desktop" | sort | uniq -d)
  [ -z "$dups" ] || fail "keys given twice: $dups"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" && pass "desktop-file-validate" || fail "desktop-file-validate"
  fi
else
  fail "no share/applications/quabrix.desktop"
fi
if [ -f "$icon" ]; then
  # PNG signature, then the IHDR width and height.
  sig=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
  size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
  [ "$sig" = "89504e470d0a1a0a" ] && [ "$size" = "256x256" ] && pass "icon, a 256x256 PNG" ||
    fail "the icon is not a 256x256 PNG ($sig, $size)"
else
  fail "no share/icons/hicolor/256x256/apps/quabrix.png"
fi

# --- the game as the desktop starts it -----------------------------------------------------
# Past the logo, Portuguese chosen: the game read its layouts and wrote its save.
play() {
  local prog="$1" name="$2"
  rm -rf "$work/save-$name"
  (cd / && timeout -k 5 60 "$prog" --frames 150 --keys 10:Enter,60:Right,80:Enter \
     --save-dir "$work/save-$name" --screenshot "$work/$name.png") >"$work/$name.log" 2>&1 ||
    { fail "$name: the program failed"; cat "$work/$name.log" >&2; return; }
  [ -f "$work/$name.png" ] || { fail "$name: no screenshot"; return; }
  grep -q "idioma *= *portugues" "$work/save-$name/SaveGame.sav" 2>/dev/null &&
    pass "$name: played past the language choice, save written" ||
    fail "$name: the language choice did not reach the save"
}
play "$prefix/bin/quabrix" installed

# A copy of the prefix elsewhere, the original gone: it finds its data beside itself.
cp -a "$prefix" "$work/moved"
rm -rf "$prefix"
play "$work/moved/bin/quabrix" moved

# And from the build folder, where a developer runs it.
play "$build/bin/quabrix" build-tree

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install checks passed"
