#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test HVK.
# Idempotent: quiet and quick when everything is present.
set -euo pipefail

packages=(
  build-essential g++ clang libclang-rt-dev cmake ninja-build ccache pkg-config clang-format lld
  libboost-dev libboost-system-dev
  liburiparser-dev libsimdjson-dev rapidjson-dev libfmt-dev
  libcurl4-openssl-dev libssl-dev libsqlite3-dev libicu-dev
  libzxing-dev libstb-dev libjpeg-dev libpoppler-cpp-dev libfontconfig-dev zlib1g-dev
  libxml2-dev libhyphen-dev hyphen-de hyphen-en-us libphonenumber-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The allocator of the optimised program (not of the sanitizer builds).
  libjemalloc-dev
  chromium chromium-headless-shell
  # Plain QR pictures (codes that are no bills) for the end-to-end file scans.
  qrencode
  # The card-number tests make their cipher texts with the OpenSSL command line.
  openssl
  # A browser test whose wait runs out prints where the app's threads stood (e2e/lib/hangReport.mjs).
  gdb
)

# The browser side of the device shell runs on Node.js; a machine that has it keeps its own.
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm packages of the page and esbuild, which bundles it at build time, from the committed lock
# file; again only when the lock changed.
root="$(cd "$(dirname "$0")/.." && pwd)"
stamp="$root/web/node_modules/.hvk-lock"
if [ ! -f "$stamp" ] || ! cmp -s "$root/web/package-lock.json" "$stamp"; then
  echo "setup: installing the page's npm packages"
  (cd "$root/web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$root/web/package-lock.json" "$stamp"
fi

# The end-to-end tests drive Debian's Chromium with playwright-core, which never downloads a browser.
stamp="$root/e2e/node_modules/.hvk-lock"
if [ ! -f "$stamp" ] || ! cmp -s "$root/e2e/package-lock.json" "$stamp"; then
  echo "setup: installing the end-to-end tests' npm packages"
  (cd "$root/e2e" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$root/e2e/package-lock.json" "$stamp"
fi

# pdf-lib for the documents demo's large report, which the build writes (too large for git).
stamp="$root/VestrelDocuments/tests/Offline/node_modules/.hvk-lock"
if [ ! -f "$stamp" ] || ! cmp -s "$root/VestrelDocuments/tests/Offline/package-lock.json" "$stamp"; then
  echo "setup: installing the documents demo generator's npm packages"
  (cd "$root/VestrelDocuments/tests/Offline" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$root/VestrelDocuments/tests/Offline/package-lock.json" "$stamp"
fi
