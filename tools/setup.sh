#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt that this machine lacks. Non-interactive.
#   tools/setup.sh           what the game, its tools and tests build and run with
#   tools/setup.sh --arm64   that, and the ARM64 cross build's (tools/packages-arm64.txt): adds
#                            the arm64 architecture to dpkg first when it is not there yet
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages.txt")
arm64=0
for arg in "$@"; do
    case "$arg" in
        --arm64) arm64=1; lists+=("$here/packages-arm64.txt") ;;
        *) echo "usage: tools/setup.sh [--arm64]" >&2; exit 2 ;;
    esac
done
native=$(dpkg --print-architecture)
# Whether a package is installed: a plain name for this machine's architecture (or for all), a
# name:arch for that one (with arm64 added, a plain name may be listed once for each).
installed() {
    local want=$native name=$1
    if [[ "$1" == *:* ]]; then want=${1#*:}; name=${1%%:*}; fi
    dpkg-query -W -f='${Status} ${Architecture}\n' "$name" 2>/dev/null |
        grep -qxE "install ok installed ($want|all)"
}
missing=()
for list in "${lists[@]}"; do
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        installed "$pkg" || missing+=("$pkg")
    done < "$list"
done
if ((${#missing[@]} == 0)); then exit 0; fi
echo "installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "tools/setup.sh: installing needs root, and sudo is not there; as root run:" >&2
        ((arm64)) && echo "  dpkg --add-architecture arm64 && apt-get update" >&2
        echo "  apt-get install ${missing[*]}" >&2
        exit 1
    fi
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# The arm64 libraries come from the same archive as the machine's own, at the same versions
# (multiarch needs them equal), so the architecture is only added, nothing else changes.
if ((arm64)) && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
fi
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
