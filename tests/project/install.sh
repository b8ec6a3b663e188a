#!/usr/bin/env bash
# usage: install.sh CMAKE BUILD COMPILER     An installation works away from the build, wherever it is put.
set -euo pipefail
cmake=$1 build=$2 compiler=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root "$cmake" --install "$build" --prefix /prefix >/dev/null
"$root/prefix/bin/zohost" info | grep 'family 70'

cd "$root/prefix/include/zo270dir64"
[[ -f abi/exports.h ]]
find abi -name '*.h' -printf '#include "%p"\n' | "$compiler" -std=c++20 -fsyntax-only -I. -x c++ -
