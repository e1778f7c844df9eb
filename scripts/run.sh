#!/usr/bin/env bash
# Builds the program if needed and starts it from its program folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
exec "$here/build/program/tarnafal" "$@"
