#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a folder of its own and uses it from there: every
# file an installation must hold is there, and the installed tool finds its
# template module where the installation put it.
#   install_test.sh BUILD_DIR LIBDIR FILE_LIST
set -euo pipefail
build=$1 libdir=$2 list=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/usr" >/dev/null
status=0
while read -r f; do
  case $f in ''|'#'*) continue ;; esac
  f=${f/#LIBDIR/$libdir}
  [ -f "$tmp/usr/$f" ] || { echo "install_test: not installed: $f"; status=1; }
done <"$list"
# Where the tool was built it finds the module beside itself; installed,
# only in the library directory.
"$tmp/usr/bin/flarenwood-cli" --frequency 300 --length 20 --template "$tmp/panel.pdf" || status=1
head -c 5 "$tmp/panel.pdf" 2>/dev/null | grep -q '%PDF-' || { echo "install_test: no PDF template"; status=1; }
exit $status
