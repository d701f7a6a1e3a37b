#!/usr/bin/env bash
# Runs every fuzzing harness at once for the given seconds (one core each) and sums up what each
# did. The corpus of a harness starts from the inputs kept in fuzz/corpus/<name>/ (and, for
# scenes, from every scene and template of content/); what it finds stays in BUILD/runs/.
#   fuzz/run.sh BUILD SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$1
secs=$2
runs=$bin/runs
mkdir -p "$runs/scene/seeds"
for f in content/scenes/*.json content/templates/*.json tests/content/scenes/*.json tests/content/templates/*.json; do
    cp "$f" "$runs/scene/seeds/${f//\//_}"
done
harnesses=(scene script store replay)
pids=()
for h in "${harnesses[@]}"; do
    mkdir -p "$runs/$h/corpus" "$runs/$h/crashes"
    seeds=("fuzz/corpus/$h")
    [[ -d "$runs/$h/seeds" ]] && seeds+=("$runs/$h/seeds")
    dict=()
    [[ $h != store ]] && dict=(-dict=fuzz/json.dict)
    "$bin/hs_fuzz_$h" -max_total_time="$secs" -timeout=10 -print_final_stats=1 "${dict[@]}" \
        -artifact_prefix="$runs/$h/crashes/" "$runs/$h/corpus" "${seeds[@]}" >"$runs/$h/log" 2>&1 &
    pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
for h in "${harnesses[@]}"; do
    log=$runs/$h/log
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    cov=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 | sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).*/\1 edges, \2 features, \3 inputs in the corpus/')
    found=$(find "$runs/$h/crashes" -type f | wc -l)
    echo "$h: ${execs:-?} runs, ${rate:-?} a second; coverage ${cov:-?}; ${found} crash(es) in $runs/$h/crashes (log: $log)"
done
exit $status
