#!/usr/bin/env bash
# No header of the program is included by more than 40% of the source files (src, tests,
# fuzzers, benchmarks, tools): each file includes the layers it uses, not one header of
# everything. The simulation's own headers are left out of the count, their records being what
# every layer reads. A header over the limit fails the check, named with its count.
# Usage: header_width.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
[ -d "$source_dir/src" ] || { echo "header_width: no src/ in $source_dir" >&2; exit 2; }

# No header that most files include.
mapfile -t sources < <(cd "$source_dir" && ls src/*.cpp src/*/*.cpp tests/*.cpp tests/*/*.cpp fuzz/*.cpp bench/*.cpp tools/*.cpp 2>/dev/null)
wide=0
while IFS= read -r header; do
  name="${header#src/}"
  count=$(cd "$source_dir" && grep -lE "^#include \"(${name%%/*}/)?${name##*/}\"" "${sources[@]}" | wc -l || true)
  if [ $((count * 100)) -gt $((${#sources[@]} * 40)) ]; then
    echo "header_width: $header is included by $count of ${#sources[@]} source files, over 40%" >&2
    wide=$((wide + 1))
  fi
done < <(cd "$source_dir" && ls src/*.h src/*/*.h | grep -v '^src/sim/')

[ "${#sources[@]}" -gt 0 ] || { echo "header_width: no source files under $source_dir" >&2; exit 2; }
if [ "$wide" -gt 0 ]; then
  echo "header_width: FAILED: $wide header(s) included by over 40% of the source files" >&2
  exit 1
fi
echo "header_width: no header of the program included by over 40% of ${#sources[@]} source files"
