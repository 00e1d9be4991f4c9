#!/usr/bin/env bash
# Installs what building and running need, from Debian's packages; with
# --tests also what the tests need. Safe to run again: it only installs what
# is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libgtk2.0-dev
  fonts-dejavu-core
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(libxtst-dev libgtest-dev xvfb xauth xdotool xclip imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq </dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
