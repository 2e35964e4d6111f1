#!/usr/bin/env bash
# Installs the Debian packages Quorvane needs to build and test. Safe to run again: it only
# installs what is missing, and uses sudo only when not run as root.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config  # compiler and build
  libgtest-dev                      # unit and integration tests
  libbenchmark-dev                  # benchmarks
  nlohmann-json3-dev                # JSON: state, dialog and document dumps, the web protocol
  rapidjson-dev                     # JSON: plug-in resources, read at every start-up
  libcli11-dev                      # command-line parsing
  libcairo2-dev                     # PDF and PNG export
  qpdf poppler-utils                # tests: qpdf checks the PDF, pdftoppm renders it
  inkscape librsvg2-bin             # tests: Inkscape and librsvg read the SVG
  python3-lxml python3-cssselect    # Inkscape's inkex, which the Inkscape extension runs on
  xvfb                              # tests: Inkscape's window (its extensions' actions) off screen
  libxml2-utils python3 binutils    # tests: xmllint checks the SVG, python3 reads JSON, nm the exports
  valgrind                          # tests: memcheck finds reads of uninitialised memory
  libcpp-httplib-dev                # `quorvane serve`: the HTTP server
  libssl-dev                        # `quorvane serve`: SHA-1 of the WebSocket handshake (libcrypto)
  chromium nodejs                   # browser tests of the web app (npm: scripts/install-npm.sh)
)

source "$(dirname "$0")/apt-install-missing.sh"
