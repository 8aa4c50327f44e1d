#!/usr/bin/env bash
# A collection spread over several machines with GNU parallel, as docs/command-line.md shows it,
# here on this one: two "machines" reached through a stand-in for ssh that runs the command here,
# in a folder they share, and this machine itself (the sshlogin ':'). The merged JSON lines are,
# order aside, the lines of one nonolist-cli run over the same files, each file's once.
# Usage: parallel_collection_test.sh PARALLEL NONOLIST_CLI EXAMPLES_DIR
set -euo pipefail
parallel=$1 cli=$2 examples=$3

if [ -z "$parallel" ] || ! "$parallel" --version 2>/dev/null | grep -q '^GNU parallel'; then
  echo "FAIL  GNU parallel is missing: scripts/install-deps --for-tests installs it (Debian: parallel)"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PARALLEL_HOME=$work/parallel  # its own settings and temporary files, not the user's

# ssh [OPTION]... HOST [--] COMMAND...: notes the host, then runs the command here. Like sshd, it
# sets SHELL for the command: GNU parallel's remote wrapper runs each job with $SHELL, and where it
# is unset (as under some CI runners) the job yields nothing and parallel still exits 0.
cat >"$work/ssh" <<'STAND_IN'
#!/usr/bin/env bash
export SHELL=/bin/bash
while [[ $1 == -* ]]; do shift; done
echo "$1" >>"${0%/*}/hosts"
shift
[[ ${1-} == -- ]] && shift
exec bash -c "$*"
STAND_IN
chmod +x "$work/ssh"

# Every example puzzle, one with a space in its name, and one whose total --max 2 cuts short.
mkdir "$work/puzzles"
cp "$examples"/*.non "$examples"/*.nin "$examples"/*.xml "$examples"/*.txt "$examples"/*.pbm \
  "$work/puzzles/"
mv "$work/puzzles/worked.non" "$work/puzzles/worked copy.non"
cd "$work/puzzles"
files=(*)

"$cli" --max 2 --count --format json "${files[@]}" | sort >../one_run
printf '%s\n' "${files[@]}" |
  "$parallel" --will-cite --ssh "$work/ssh" --sshlogin 1/alpha,1/beta,1/: --workdir "$PWD" -n 2 \
    "$cli" --jobs 1 --max 2 --count --format json |
  sort >../merged
cd ..

if ! cmp -s one_run merged; then
  echo "FAIL  the merged lines differ from one run's:"
  diff one_run merged || true
  exit 1
fi
if [ "$(wc -l <merged)" -ne ${#files[@]} ] || ! grep -q '"file":"worked copy.non"' merged ||
  ! grep -q '"complete":false' merged; then
  echo "FAIL  not one line a file (${#files[@]} files):"
  cat merged
  exit 1
fi
if ! grep -qx alpha hosts || ! grep -qx beta hosts; then
  echo "FAIL  the jobs did not go to both machines: $(sort -u hosts 2>/dev/null | tr '\n' ' ')"
  exit 1
fi
echo "ok    ${#files[@]} files over two machines and this one: the same lines as one run"
