#!/usr/bin/env bash
# usage: install.sh CMAKE BUILD COMPILER README     An installation works away from the build, wherever it is put, and
# a host compiles against its headers as the README shows.
set -euo pipefail
cmake=$1 build=$2 compiler=$3 readme=$(realpath "$4")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root "$cmake" --install "$build" --prefix /prefix >/dev/null
"$root/prefix/bin/zohost" info | grep 'family 70'

cd "$root/prefix/include/zo270dir64"
[[ -f abi/exports.h ]]
# Each header on its own, so that none relies on another having come first.
export compiler
find abi -name '*.h' -print0 | xargs -0 -P "$(nproc)" -I{} sh -c \
    'printf "#include \"%s\"\n" "$1" | "$compiler" -std=c++20 -fsyntax-only -I. -x c++ - ||
     { echo "$1 does not compile on its own" >&2; exit 255; }' - {}

# The README's sketch of loading the library, as the body of a function.
sketch=$(sed -n '/^## Loading it/,/^## /p' "$readme" | sed -n '/^```cpp/,/^```/{/^```/d;p}')
[[ -n $sketch ]]
{
    echo '#include <dlfcn.h>'
    grep '^#include' <<<"$sketch"
    echo 'using namespace zo;'
    echo 'bool load() {'
    grep -v '^#include' <<<"$sketch"
    echo 'return true; }'
} | "$compiler" -std=c++20 -fsyntax-only -Wall -Werror -Wno-unused-variable -I. -x c++ - ||
    { echo "the README's sketch of loading does not compile" >&2; exit 1; }
