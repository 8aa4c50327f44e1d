#!/usr/bin/env bash
# Completes command lines of nonolist-cli with its bash completion, as bash does on Tab, and
# checks what is offered: the options its --help shows, and files.
# Usage: bash_completion_test.sh BASH_COMPLETION COMPLETION CLI
#   BASH_COMPLETION  bash-completion's main script, which completions rely on
#   COMPLETION       nonolist-cli's completion
#   CLI              the built nonolist-cli
set -uo pipefail
bash_completion=$(realpath "$1") completion=$(realpath "$2") cli=$(realpath "$3")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A program whose help shows an option with a value, as a new option of nonolist-cli would.
with_value=$scratch/with-value
cat >"$with_value" <<'HELP'
#!/bin/sh
printf '  --count     print only the number of solutions\n  --max N     list at most N\n'
HELP
chmod +x "$with_value"
mkdir "$scratch/files" "$scratch/files/puzzles"
cd "$scratch/files" || exit 1
touch worked.non worked.txt -- -dash.non

# shellcheck source=/dev/null
source "$bash_completion"
# shellcheck source=/dev/null
source "$completion"
function=$(complete -p nonolist-cli | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[[ $function ]] || { echo "FAIL  no completion is registered for nonolist-cli"; exit 1; }

# Prints what Tab offers for the command line "$@", whose last word is being typed: sorted, on one
# line.
Offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

failures=0
# Check NAME EXPECTED WORD...: Tab on the command line WORD... offers exactly EXPECTED.
Check() {
  local name=$1 expected=$2
  shift 2
  local offered
  offered=$(Offers "$@")
  if [[ $offered == "$expected" ]]; then
    echo "ok    $name"
  else
    echo "FAIL  $name: offered '$offered', expected '$expected'"
    failures=$((failures + 1))
  fi
}

#     case                          offered                                  command line
Check count_option                  "--count"                                "$cli" --co
Check check_option                  "--check"                                "$cli" --che
Check steps_option                  "--steps"                                "$cli" --st
Check files_after_check             "-dash.non puzzles worked.non worked.txt" "$cli" --check ""
Check help_option                   "--help"                                 "$cli" --h
Check version_option                "--version"                              "$cli" --v
Check files                         "-dash.non puzzles worked.non worked.txt" "$cli" ""
Check files_by_prefix               "worked.non worked.txt"                  "$cli" w
Check files_after_an_option         "-dash.non puzzles worked.non worked.txt" "$cli" --count ""
Check only_files_after_double_dash  "-dash.non"                              "$cli" -- -
Check new_option_from_its_help      "--max"                                  "$with_value" --m
Check no_file_after_an_option_value ""                                       "$with_value" --max ""
Check files_after_the_value         "worked.non worked.txt"                  "$with_value" --max 3 w
Check files_after_double_dash       "worked.non worked.txt"                  "$with_value" -- --max w
Check format_option                 "--format"                               "$cli" --f
Check jobs_and_its_value            ""                                       "$cli" --jobs ""
Check to_non_option                 "--to-non"                               "$cli" --to
Check timeout_option                "--timeout"                              "$cli" --ti
Check timeout_and_its_value         ""                                       "$cli" --timeout ""
Check format_values                 "grid json svg text"                         "$cli" --format ""
Check format_value_by_prefix        "json"                                   "$cli" --format j
exit $((failures > 0))
