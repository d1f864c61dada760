#!/usr/bin/env bash
# Each layer of src/ includes only its own layer and those below it:
#   base, lang  <  data  <  codec, status  <  link  <  ui, app (every window).
# Prints every include that reaches upwards and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

layer_of() {
    case "$1" in
        app/*|ui/*) echo 5 ;;
        link/*) echo 4 ;;
        codec/*|status/*) echo 3 ;;
        data/*) echo 2 ;;
        base/*|lang/*) echo 1 ;;
        *) echo 0 ;;
    esac
}

bad=0
while IFS= read -r file; do
    own=$(layer_of "$file")
    while IFS= read -r header; do
        target=$(layer_of "$header")
        if [ "$target" -gt "$own" ]; then
            echo "$file includes $header (a layer above it)"
            bad=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's#^\./##' | sort)

if [ "$bad" -ne 0 ]; then
    echo "include rule broken: move the code down or pass what it needs in from above" >&2
    exit 1
fi
echo "include rule: every include reaches down"
