#!/usr/bin/env bash
# Draws each of the five characters on the stage with `nalia --snapshot` (close-up, speaking, a
# fresh user's settings) and puts the pictures side by side for the README:
#   tools/stage-sheet.sh BUILD-DIR OUT.png
set -euo pipefail
build=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
pictures=()
for id in nalia bella c2 c3 c4; do
  rm -rf "$HOME"
  NALIA_UISHOT_CHAR=$id "$build/bin/nalia" --snapshot "$work/$id.png" 1 >/dev/null
  pictures+=("$work/$id.png")
done
"$build/assets/nalia_artgen" --row "$out" 300 "${pictures[@]}"
