#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says; lists the files that are
# not and exits 1. With --fix it lays them out in place instead.
# The layout depends on the version of clang-format: the tree is formatted with Debian 12's (14).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

fix=0
case "${1:-}" in
  --fix) fix=1 ;;
  "") ;;
  *) echo "usage: scripts/check_format.sh [--fix]" >&2; exit 2 ;;
esac

if ! command -v clang-format >/dev/null 2>&1; then
  echo "check_format.sh: clang-format is not installed (Debian: apt-get install clang-format)" >&2
  exit 2
fi
version="$(clang-format --version | sed -E 's/.*version ([0-9]+).*/\1/')"
if [ "$version" != "14" ]; then
  echo "check_format.sh: clang-format $version here; the tree is laid out by version 14, so other" \
       "versions may ask for changes of their own" >&2
fi

mapfile -t files < <(git ls-files -- '*.cpp' '*.hpp' '*.h')
if [ "$fix" -eq 1 ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi

# One clang-format process for the whole tree: it names every file it would change in its warnings,
# and fails only when it cannot read a file or the style.
if ! report="$(clang-format --style=file --dry-run "${files[@]}" 2>&1)"; then
  printf '%s\n' "$report" >&2
  echo "check_format.sh: clang-format could not check the tree" >&2
  exit 2
fi
mapfile -t unformatted < <(printf '%s\n' "$report" \
  | sed -nE 's/^(.*\.(cpp|hpp|h)):[0-9]+:[0-9]+: (warning|error): .*/\1/p' | sort -u)
if [ "${#unformatted[@]}" -gt 0 ]; then
  echo "check_format.sh: ${#unformatted[@]} of ${#files[@]} files are not laid out as .clang-format says" \
       "(scripts/check_format.sh --fix lays them out):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "check_format.sh: all ${#files[@]} files are laid out as .clang-format says"
