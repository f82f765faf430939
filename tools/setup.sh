#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. As root it runs apt-get itself;
# otherwise it prints the apt-get line to run and stops with an error.
#   tools/setup.sh          packages to build and play
#   tools/setup.sh --tests  also what the tests use (Xvfb, Mono, clang's fuzzing runtime)
set -euo pipefail

build_pkgs=(build-essential cmake pkg-config libsdl2-dev libglew-dev libgl1-mesa-dev
  libglm-dev libbullet-dev libopenal-dev libcurl4-openssl-dev libstb-dev nlohmann-json3-dev
  fonts-dejavu-core libgtest-dev googletest libbenchmark-dev)
test_pkgs=(xvfb xauth libgl1-mesa-dri mono-mcs mono-runtime clang libclang-rt-14-dev)

want=("${build_pkgs[@]}")
[[ "${1:-}" == "--tests" ]] && want+=("${test_pkgs[@]}")

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: missing packages: ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "setup: run this as root, then try again:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: installed ${#missing[@]} packages"
