#!/usr/bin/env bash
# Fails when a C++ file differs from the project's .clang-format style, naming the files.
# `scripts/check-format.sh --fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/melovia-format.$$; then
    grep -o '^[^:]*' /tmp/melovia-format.$$ | sort -u | sed 's/^/not formatted: /' >&2
    rm -f /tmp/melovia-format.$$
    echo "Run scripts/check-format.sh --fix" >&2
    exit 1
fi
rm -f /tmp/melovia-format.$$
echo "format: every C++ file follows .clang-format"
