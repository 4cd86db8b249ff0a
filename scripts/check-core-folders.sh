#!/usr/bin/env bash
# Fails when the folders of src/core include each other in a loop (two folders
# that include each other, or a longer round); each folder must depend one way.
set -euo pipefail
cd "$(dirname "$0")/.."
ties=$(grep -rE --include='*.h' --include='*.cpp' '^#include "core/[^/"]+/' src/core |
    sed -E 's#^src/core/([^/]+)/[^:]*:\#include "core/([^/"]+)/.*#\1 \2#' | sort | uniq -c)
if ! awk '{ print $2, $3 }' <<<"$ties" | tsort >/dev/null 2>&1; then
    echo "check-core-folders: the folders of src/core include each other in a loop;" >&2
    echo "the includes from one folder into another (count, from, to):" >&2
    awk '$2 != $3' <<<"$ties" >&2
    exit 1
fi
