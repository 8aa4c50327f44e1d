#!/usr/bin/env bash
# Checks where the Debian package DEB puts things: each program in a folder of root's PATH as
# Debian sets it (/etc/login.defs' ENV_SUPATH, which has no /usr/games), so that every user's
# shell finds it and GLib shows the desktop entry that starts it; the desktop entry's program
# among them; and the example puzzles with their SOURCES.md among the package's docs.
# Usage: tests/package_paths.sh DEB
set -euo pipefail
deb=${1:?usage: tests/package_paths.sh DEB}
source_examples=$(dirname "$0")/../examples
root_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

failed=0
fail() { echo "FAIL  $deb: $*"; failed=1; }

on_root_path() {
  local dir
  IFS=: read -ra dirs <<<"$root_path"
  for dir in "${dirs[@]}"; do
    [ -x "$unpacked$dir/$1" ] && return 0
  done
  return 1
}

for program in nonolist nonolist-cli; do
  on_root_path "$program" || fail "$program is in no folder of root's PATH ($root_path)"
done
entry=$unpacked/usr/share/applications/nonolist.desktop
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
on_root_path "$exec_program" || fail "the desktop entry's Exec= program '$exec_program' is not on root's PATH"
examples=$unpacked/usr/share/doc/nonolist/examples
[ -f "$examples/SOURCES.md" ] || fail "no examples/SOURCES.md among the docs"
for example in "$source_examples"/*; do
  name=${example##*/}
  cmp -s "$example" "$examples/$name" || fail "examples/$name is not shipped as it is"
done
[ $failed -eq 0 ] && echo "ok    $deb: programs on root's PATH, examples among the docs"
exit $failed
