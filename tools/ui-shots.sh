#!/usr/bin/env bash
# Captures the main window in each staged scene of --uishot into docs/uishot/ for the README,
# dark, the base and history scenes light too, and the character carousel. Run inside the test
# desktop: make ui-shots.
set -euo pipefail
nalia=${1:-build/bin/nalia}
mkdir -p docs/uishot
export NALIA_UISHOT_APPEARANCE=dark
for mode in base settings:voice tasks notes history live live:speaking live:thinking wide mini; do
  "$nalia" --uishot "docs/uishot/${mode/:/-}.png" "$mode"
done
NALIA_UISHOT_APPEARANCE=light "$nalia" --uishot docs/uishot/base-light.png
NALIA_UISHOT_APPEARANCE=light "$nalia" --uishot docs/uishot/history-light.png history
NALIA_UISHOT_CAROUSEL=1 "$nalia" --uishot docs/uishot/carousel.png
