#!/usr/bin/env bash
# Takes the README's screenshots into docs/ at fixed frames (the same picture on every machine).
#   tools/screenshots/take.sh [NAME ...]     all of them, or only those named (menu story house ...)
# BUILD=folder picks the build (default build/release); GLES=1 draws them through OpenGL ES 3.0,
# as a phone does (the pictures match). Software rendering takes a few minutes.
set -euo pipefail
cd "$(dirname "$0")/../.."
exe=${BUILD:-build/release}/homestead
api=()
if [[ "${GLES:-0}" == 1 ]]; then api=(--gles); fi
wanted=" $* "
here=tools/screenshots
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
shot() {  # name, then homestead options
    local name=$1; shift
    if [ "$wanted" != "  " ] && [[ "$wanted" != *" $name "* ]]; then return; fi
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy \
        "$exe" "${api[@]}" --store "$store/$name.sqlite" --screenshot "docs/$name.png" "$@" 2>/dev/null
    echo "docs/$name.png"
}
shot menu --scene 0 --screenshot-frames 30
shot menu_phone --scene 0 --size 2340x1080 --dpi 400 --screenshot-frames 30
shot ad --scene 1 --input "$here/ad.jsonl" --size 2340x1080 --dpi 400 --screenshot-frames 100
shot story --scene 1 --screenshot-frames 60
shot house --scene 1 --input "$here/house.jsonl" --screenshot-frames 620
shot kitchen --scene 1 --input "$here/kitchen.jsonl" --screenshot-frames 690
# The bathhouse door and its keypad panel as on a phone (2340 × 1080 at 400 dpi, in fewer pixels).
shot door --scene 1 --input "$here/door.jsonl" --screenshot-frames 1450 --size 1560x720 --dpi 267
shot keypad --scene 1 --input "$here/keypad.jsonl" --screenshot-frames 1480 --size 1560x720 --dpi 267
shot screenshot --scene example --screenshot-frames 30
shot shop --scene 0 --input "$here/shop.jsonl" --size 2340x1080 --dpi 400 --screenshot-frames 30
shot settings --scene 0 --input "$here/settings.jsonl" --size 2340x1080 --dpi 400 --screenshot-frames 30
shot links --scene 0 --input "$here/links.jsonl" --size 2340x1080 --dpi 400 --screenshot-frames 30
for scene in survival_pie survival_buddy; do
    if [ -f "content/scenes/$scene.json" ]; then shot "$scene" --scene "$scene" --screenshot-frames 60; fi
done
