#!/usr/bin/env bash
# Captures every tab of the settings window, dark, and three of them light too, into
# docs/settings/ for the README. Run inside the test desktop: make settings-shots.
set -euo pipefail
nalia=${1:-build/bin/nalia}
mkdir -p docs/settings
for tab in general appearance character voice memory shortcuts; do
  "$nalia" --settingsshot "docs/settings/$tab.png" "$tab" dark
done
for tab in general appearance voice; do
  "$nalia" --settingsshot "docs/settings/$tab-light.png" "$tab" light
done
