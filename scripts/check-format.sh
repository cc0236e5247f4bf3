#!/usr/bin/env bash
# Fails when a C++ file of the repository is off the project's .clang-format,
# naming each such file; `clang-format -i <file>` puts it right. In a git
# checkout of the repository the files git tracks are checked; in an exported
# tree (no git, or no checkout of its own) every C++ file below the root but
# the build trees.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd -P)"
cd "$root"
if [ "$(git rev-parse --show-toplevel 2>/dev/null || true)" = "$root" ]; then
    git ls-files -z -- '*.cpp' '*.h'
else
    find . \( -path './build*' -o -path './bench-build' -o -path './.git' \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 clang-format --dry-run -Werror
