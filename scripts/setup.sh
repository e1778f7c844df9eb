#!/usr/bin/env bash
# Installs what the build, the tests and the program need (Debian 12), then configures and builds.
# Idempotent and non-interactive; runs as root or through sudo.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  qt6-pdf-dev
  libsqlcipher-dev sqlcipher
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-hosny-amiri
  qt6-translations-l10n
  xvfb xauth
  openbox
  libx11-dev
  poppler-utils
  clang-format
  ccache
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The verses of iat.pdf are taken from the pinned Qur'an text package quran-json 3.1.2, fetched with
# npm (Debian's, when no npm is there) into build/npm; the documents step of the build reads it there.
if ! command -v npm >/dev/null 2>&1; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends npm
fi
quran_dir=build/npm
if ! grep -qs '"version": "3.1.2"' "$quran_dir/node_modules/quran-json/package.json"; then
  mkdir -p "$quran_dir"
  if ! npm install --prefix "$quran_dir" --no-save --no-package-lock --no-audit --no-fund --loglevel=error \
      quran-json@3.1.2; then
    echo "setup.sh: npm could not fetch quran-json 3.1.2 (the verses of iat.pdf); check that the npm registry" \
         "can be reached, then run scripts/setup.sh again" >&2
    exit 1
  fi
fi

build_type="${BUILD_TYPE:-RelWithDebInfo}"
# Warnings are errors, so that a new one is mended when it comes rather than piling up.
# ccache keeps what was compiled, so a fresh clone or a second build folder compiles only what changed.
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DTARNAFAL_WERROR=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
elif ! grep -qs '^TARNAFAL_WERROR:BOOL=ON$' build/CMakeCache.txt; then
  cmake -S . -B build -DTARNAFAL_WERROR=ON
fi
cmake --build build -j "${JOBS:-$(nproc)}"
