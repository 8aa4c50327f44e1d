#!/usr/bin/env bash
# Installs the build into a fresh prefix, updates that prefix's MIME and desktop databases as
# Debian's triggers do after a package install, and asks xdg-mime, as a file manager would, what
# puzzle files are and which program opens them.
# Usage: mime_type_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(realpath "$1") source=$(realpath "$2")

for tool in xdg-mime gio update-mime-database update-desktop-database; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL  $tool is missing: scripts/install-deps --for-tests installs it"; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stage=$scratch/prefix
# The install rewrites the build's list of installed files; the user's own list is kept.
manifest=$build/install_manifest.txt
[[ -e $manifest ]] && cp "$manifest" "$scratch/manifest"
cmake --install "$build" --prefix "$stage" >"$scratch/install.log" 2>&1
status=$?
if [[ -e $scratch/manifest ]]; then cp "$scratch/manifest" "$manifest"; else rm -f "$manifest"; fi
((status == 0)) || { cat "$scratch/install.log"; echo "FAIL  cmake --install"; exit 1; }
# Both say, on standard error, that the staged prefix is not searched; it is, below.
update-mime-database "$stage/share/mime" 2>"$scratch/mime.log" ||
  { cat "$scratch/mime.log"; echo "FAIL  update-mime-database"; exit 1; }
update-desktop-database "$stage/share/applications" 2>"$scratch/desktop.log" ||
  { cat "$scratch/desktop.log"; echo "FAIL  update-desktop-database"; exit 1; }

# Files named as they come, and as a download or a mail attachment may name them.
mkdir "$scratch/files"
cp "$source/examples/worked.non" "$scratch/files/worked.non"
cp "$source/examples/worked.non" "$scratch/files/worked-no-suffix"
printf 'width 3\nheight 1\nrows\n3\ncolumns\n1\n1\n1\n' >"$scratch/files/small-no-suffix"
cp "$source/examples/worked.txt" "$scratch/files/worked.txt"
printf 'The bandwidth 3 rows of text\nwidth\n' >"$scratch/files/notes-no-suffix"

# Only the staged prefix and the system's own database; GNOME's rules, which ask GLib (gio).
desktop() {
  env -i PATH="$stage/bin:/usr/bin:/bin" HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" \
    XDG_CONFIG_HOME="$scratch/home/config" XDG_CONFIG_DIRS="$scratch/home/config" \
    XDG_DATA_DIRS="$stage/share:/usr/share" XDG_CURRENT_DESKTOP=GNOME "$@"
}

failures=0
expect() {  # what, expected, actual
  if [[ $3 == "$2" ]]; then
    echo "ok    $1: $3"
  else
    echo "FAIL  $1: '$3', expected '$2'"
    failures=$((failures + 1))
  fi
}
for file in worked.non worked-no-suffix small-no-suffix; do
  expect "$file" text/x-nonogram-non "$(desktop xdg-mime query filetype "$scratch/files/$file")"
done
for file in worked.txt notes-no-suffix; do
  expect "$file" text/plain "$(desktop xdg-mime query filetype "$scratch/files/$file")"
done
expect "the program that opens them" nonolist.desktop \
  "$(desktop xdg-mime query default text/x-nonogram-non)"
((failures == 0))
