#!/usr/bin/env bash
# Installs every Debian package the project builds, runs or tests with.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libtinyxml-dev
  liblua5.2-dev libluabind-dev
  libboost-filesystem-dev libboost-dev
  libcegui-mk2-dev libcegui-mk2-data
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libx11-dev
  libcairo2-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libswresample-dev zlib1g-dev
  fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth mesa-utils libgl1-mesa-dri twm openbox xfonts-base libxtst-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
