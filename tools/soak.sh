#!/usr/bin/env bash
# The soak: the autoplay player plays the story (starting again after every death and every end)
# and each survival mode for the given simulated hours, headless, all three at once (one core
# each). Each prints, every simulated hour, the object count, the live routines, the resident
# memory and the frame-time percentiles, and fails when the objects or the memory grow more than
# 5 % after the first hour.
#   tools/soak.sh HOMESTEAD_EXE HOURS [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$1
hours=$2
out=${3:-build/soak}
mkdir -p "$out"
secs=$((hours * 3600))
scenes=(story survival_pie survival_buddy)
pids=()
start=$(date +%s)
for s in "${scenes[@]}"; do
    "$exe" --headless --scene "$s" --seed 20261224 --autoplay --soak 3600 --seconds "$secs" >"$out/$s.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!scenes[@]}"; do
    if ! wait "${pids[$i]}"; then
        status=1
        echo "soak ${scenes[$i]}: FAILED" >&2
    fi
done
for s in "${scenes[@]}"; do cat "$out/$s.log"; done
echo "soak: ${hours} simulated hour(s) of each in $(($(date +%s) - start)) s of wall time (logs in $out)"
exit $status
