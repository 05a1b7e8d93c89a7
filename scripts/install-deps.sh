#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: only missing packages are installed, so a machine that has them
# all gets a quick no-op.
set -euo pipefail

# Compiler, build tools and the pkg-config the CMakeLists look libraries up with.
build_packages=(
  build-essential cmake ninja-build ccache pkg-config
)

# Libraries the programs link or include today. Boost comes as the parts we
# use, not libboost-all-dev (MPI and Python, about 900 MiB): libboost-dev has
# the headers (Asio, Interprocess, DateTime, Iterator, Core) and the Boost
# CMake config; the others bring the compiled libraries and their configs.
# The stacktrace backtrace library has libbacktrace built in.
library_packages=(
  libboost-dev libboost-system-dev libboost-program-options-dev libboost-stacktrace-dev
  zlib1g-dev liblzma-dev libxxhash-dev libglib2.0-dev libagg-dev libpng-dev libssl-dev
  libminizip-dev libwxgtk3.2-dev
)

# Test and benchmark frameworks, the reference libraries the results are
# compared with (Expat is looked for even without the tests),
# and the X server and icon theme the tests run under.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev nlohmann-json3-dev rapidjson-dev
  libexpat1-dev libsqlite3-dev librsvg2-bin librsvg2-dev icoutils
  xvfb xauth adwaita-icon-theme
)

# The fuzz preset builds with clang and links libFuzzer from its runtime.
fuzz_packages=(
  clang libclang-rt-14-dev
)

# Named by the design but not used by any code yet; installed now so the work
# that adds them finds them: the text, image, archive, device and
# download libraries, and the fonts the programs will ship with.
planned_packages=(
  libpcre2-dev libfreetype-dev libfontconfig-dev
  libstb-dev libjpeg-dev libgif-dev libbz2-dev
  libusb-dev libftdi1-dev libudev-dev libcurl4-openssl-dev
  fonts-liberation fonts-dejavu-core
)

packages=(
  "${build_packages[@]}" "${library_packages[@]}" "${test_packages[@]}"
  "${fuzz_packages[@]}" "${planned_packages[@]}"
)

# One dpkg-query for all: it names the installed ones (held ones count too);
# packages dpkg has never seen only produce a complaint on stderr.
declare -A installed=()
while read -r name status; do
  if [ "$status" = installed ]; then
    installed[$name]=1
  fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)

missing=()
for p in "${packages[@]}"; do
  if [ -z "${installed[$p]:-}" ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    {
      echo "install-deps: these packages are missing: ${missing[*]}"
      echo "install-deps: sudo is not available; as root, run:"
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    } >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
