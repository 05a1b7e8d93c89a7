#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: only missing packages are installed.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  # GUI toolkit (core, AUI, HTML, rich text, XML, styled text control)
  libwxgtk3.2-dev
  # libraries
  libboost-all-dev libsqlite3-dev libexpat1-dev libpcre2-dev
  libfreetype-dev libfontconfig-dev libagg-dev libpng-dev libjpeg-dev
  zlib1g-dev libbz2-dev liblzma-dev libminizip-dev libusb-dev libstb-dev
  libxxhash-dev libgif-dev libcurl4-openssl-dev libssl-dev libglib2.0-dev
  libudev-dev libftdi1-dev
  # fonts shipped with the programs
  fonts-liberation fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev nlohmann-json3-dev rapidjson-dev xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
