#!/usr/bin/env bash
# Installs the build into a throwaway DESTDIR and checks that the desktop entry
# starts the installed program by its absolute path (a desktop's menu does not
# always search ~/.local/bin), quoted where the path needs it.
set -euo pipefail
build="$1"
config="${2:-}"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

check() {
  local prefix="$1" expected="$2" root="$stage/$3"
  # Named, the default component's list of installed files goes to a file of its
  # own, so the list of the user's real install is left as it was.
  DESTDIR="$root" cmake --install "$build" --config "$config" --prefix "$prefix" \
    --component Unspecified
  local entry="$root$prefix/share/applications/serevane.desktop"
  [ -f "$entry" ] || { echo "no desktop entry at $entry" >&2; return 1; }
  local line
  line="$(grep '^Exec=' "$entry")"
  if [ "$line" != "Exec=$expected" ]; then
    echo "the desktop entry has $line, expected Exec=$expected" >&2
    return 1
  fi
  local program="$prefix/lib/serevane/serevane"
  if [ ! -x "$root$program" ] || [ -L "$root$program" ]; then
    echo "Exec names $program, which is not the installed program" >&2
    return 1
  fi
  if [ "$(readlink -f "$root$prefix/bin/serevane")" != "$(readlink -f "$root$program")" ]; then
    echo "$prefix/bin/serevane does not lead to $program" >&2
    return 1
  fi
  echo "desktop entry under $prefix starts $program"
}

check /opt/serevane "/opt/serevane/lib/serevane/serevane" plain
# A space is reserved in Exec, so the path goes in double quotes.
check "/home/Jo Doe/.local" "\"/home/Jo Doe/.local/lib/serevane/serevane\"" spaced
