#!/usr/bin/env bash
# The main view and the chapter list at four window shapes: two just either side of the
# narrowest the design allows, a tall phone (masks above and below) and a landscape window
# (the backdrop across the whole width). The editor at the tall and wide shapes too.
#   scripts/demo/screen-fitting.sh [BUILD] [OUT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
out=${2:-screen-fitting}
mkdir -p "$out" && cd "$out"
cat > game.txt <<'SCRIPT'
wait-open MainView 10
wait-open Sign 10
wait 1
tap Sign/Board/BtnOk
wait 3
screenshot main.png
tap MainView/BtnNode/PlayBtn
wait-open SelectChapter 5
wait 1
screenshot chapters.png
SCRIPT
cat > editor.txt <<'SCRIPT'
wait-open LevelEditor 10
wait 1
screenshot editor.png
SCRIPT
for size in 720x1280 1080x1918 1080x2160 1600x900; do
  mkdir -p "$size"
  (cd "$size" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/bin/cropfit" --headless --seed 1 \
    --data-dir data --window-size ${size/x/ } --script ../game.txt >/dev/null 2>&1) || echo "game run failed at $size" >&2
done
for size in 1080x2160 1600x900; do
  (cd "$size" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/bin/cropfit-editor" --headless --seed 1 \
    --data-dir editor-data --window-size ${size/x/ } --script ../editor.txt >/dev/null 2>&1) || echo "editor run failed at $size" >&2
done
ls -1 */*.png
