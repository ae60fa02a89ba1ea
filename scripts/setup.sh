#!/usr/bin/env bash
# Installs the Debian packages that are missing: what the program needs to build and run, and with --tests
# also what the tests need (./test.sh). Usage: scripts/setup.sh [--tests]
set -euo pipefail

# Building and running the program.
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev
  libsqlite3-dev mdbtools-dev mdbtools libcurl4-openssl-dev libssl-dev
  fonts-liberation fp-utils
  xchm xdg-utils
)
# The tests, benchmarks and fuzzers in addition.
test_packages=(
  clang libclang-rt-14-dev libasan8 libubsan1
  libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3 xvfb xauth imagemagick
  python3-ezdxf python3-pyftpdlib
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  desktop-file-utils libxml2-utils libchm-bin
  locales
)

tests=0
case "${1:-}" in
  --tests) tests=1 ;;
  "") ;;
  *) echo "Usage: $0 [--tests]" >&2; exit 2 ;;
esac
if [ $tests -eq 1 ]; then packages+=("${test_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi

# The number tests also run under a German locale.
if [ $tests -eq 1 ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
