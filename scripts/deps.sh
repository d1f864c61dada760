#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need (only the missing ones).
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang-format openssl
    qt6-base-dev qt6-serialport-dev libsqlite3-dev libgl-dev
    xvfb xauth fonts-dejavu-core sqlite3 qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
