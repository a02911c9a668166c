#!/usr/bin/env bash
# Checks that every C++ source of the tree is as .clang-format lays it out; prints the places
# that differ and exits 1 when there is one. scripts/check-format.sh --fix formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
mapfile -d '' files < <(find app core gui utilities tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if clang-format --dry-run --Werror "${files[@]}" 2> >(head -40 >&2); then
  echo "check-format: ${#files[@]} files as .clang-format lays them out"
else
  echo "check-format: some files differ from .clang-format (scripts/check-format.sh --fix formats them)" >&2
  exit 1
fi
