#!/usr/bin/env bash
# ./dev run builds the program's own target, not the test suite, and starts that
# program. Runs a copy of the script with stand-ins for cmake and dpkg-query on
# the search path and for the built program beside it.
set -euo pipefail
dev="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin" "$work/tree/build/release"
cp "$dev" "$work/tree/dev"
cat >"$work/bin/cmake" <<STUB
#!/bin/sh
echo "\$*" >>'$work/cmake.log'
STUB
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
printf 'install ok installed'
STUB
cat >"$work/tree/build/release/serevane" <<STUB
#!/bin/sh
echo started >'$work/program.log'
STUB
chmod +x "$work/bin/cmake" "$work/bin/dpkg-query" "$work/tree/build/release/serevane"

PATH="$work/bin:$PATH" "$work/tree/dev" run

builds="$(grep -- '--build' "$work/cmake.log" || true)"
if [ -z "$builds" ]; then
  echo "./dev run built nothing; cmake was called with:" >&2
  cat "$work/cmake.log" >&2
  exit 1
fi
while read -r line; do
  case " $line " in
    *" --target serevane "*) ;;
    *) echo "./dev run builds more than the program: cmake $line" >&2; exit 1 ;;
  esac
done <<<"$builds"
if [ "$(cat "$work/program.log" 2>/dev/null)" != started ]; then
  echo "./dev run did not start the program it built" >&2
  exit 1
fi
echo "./dev run builds and starts the program alone"
