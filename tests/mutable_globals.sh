#!/usr/bin/env bash
# The game library's mutable globals and statics, counted: every object the library keeps in a
# writable section (.bss, .data; not the tables that are only written while the program is
# loaded, .data.rel.ro). The program's state belongs in records it owns and passes in; more
# than the limit fails, and every one is listed with its file.
# Usage: mutable_globals.sh LIBRARY [OBJDUMP] [LIMIT]
set -euo pipefail
lib="$1"
objdump="${2:-objdump}"
limit="${3:-40}"
[ -f "$lib" ] || { echo "mutable_globals: no library at $lib" >&2; exit 2; }

# "file.o:" starts an object's table; a row with the O flag is an object, its section after it.
mapfile -t found < <("$objdump" -t -C "$lib" | awk '
  /^[^ ]+\.o:/ { file = $1; sub(/:$/, "", file); next }
  / O / {
    if (match($0, / O [^ \t]+/) == 0) next
    section = substr($0, RSTART + 3, RLENGTH - 3)
    if (section !~ /^\.(bss|data)/ || section ~ /^\.data\.rel\.ro/) next
    name = $0
    sub(/^.*\t[0-9a-fA-F]+ +/, "", name)
    sub(/^\.hidden /, "", name)
    # The sanitizer build adds its own bookkeeping beside each global; the game keeps none of it.
    if (name ~ /^guard variable for / || name ~ /^DW\.ref\./ || name ~ /^_*(odr_)?asan/ || name ~ /^__odr_asan/) next
    print file ": " name
  }' | sort)

count=${#found[@]}
if [ "$count" -gt "$limit" ]; then
  echo "mutable_globals: $count mutable globals and statics in $(basename "$lib"), more than $limit:"
  printf '  %s\n' "${found[@]}"
  exit 1
fi
echo "mutable_globals: $count mutable globals and statics (at most $limit):"
printf '  %s\n' "${found[@]}"
