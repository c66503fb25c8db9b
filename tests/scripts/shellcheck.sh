#!/usr/bin/env bash
# Runs shellcheck over every shell script of the repository: the *.sh files and those that
# start with a shell's #! line. Its settings are in .shellcheckrc at the root.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts=()
while IFS= read -r -d '' file; do
  case $file in
    *.sh) scripts+=("$file") ;;
    *) head -n1 "$file" 2>/dev/null | grep -qE '^#!.*[/ ](ba|da)?sh( |$)' && scripts+=("$file") ;;
  esac
done < <(git ls-files -z --cached --others --exclude-standard)

echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p') over ${#scripts[@]} scripts"
shellcheck "${scripts[@]}"
