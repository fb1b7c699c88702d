#!/usr/bin/env bash
# The simulation's fence: everything the simulation's library takes from outside itself must
# come from the C or C++ standard library (and the C library's file calls that save a replay
# safely). No Allegro, no drawing, no sound, no clock and no hidden random numbers: a symbol
# off the list below fails the check, named with the object that wants it.
# Usage: sim_fence.sh LIBRARY [NM]
set -euo pipefail
lib="$1"
nm="${2:-nm}"
[ -f "$lib" ] || { echo "sim_fence: no library at $lib" >&2; exit 2; }

# The C library's functions the simulation may call; rand, srand, random, time, clock,
# gettimeofday and getenv are left out on purpose: a rule must not depend on them.
C_FUNCTIONS=(
  memcmp memcpy memmove memset memchr strlen strcmp strncmp strchr strrchr strstr strspn strcspn strerror
  strtol strtoul strtoll strtoull strtod strtof snprintf vsnprintf sprintf printf fprintf puts
  fputs fputc fgets fread fwrite fopen fclose fflush ferror feof fileno remove rename abs labs
  malloc calloc realloc free abort exit qsort bsearch sqrt sqrtf floor ceil fabs pow sin cos atan2
  isalpha isdigit isspace tolower toupper __errno_location __stack_chk_fail __assert_fail
  open close read write fstat stat fsync
)
# The C++ runtime and the linker's own names, as patterns over the demangled name.
CXX_PATTERNS='^(std::|(vtable|VTT|typeinfo|typeinfo name|construction vtable) for (std::|__cxxabiv1::)|operator (new|delete)|__cxa_|__gxx_personality|_Unwind_|__cxxabiv1::|_GLOBAL_OFFSET_TABLE_$|__dso_handle$|__(asan|ubsan|sanitizer|lsan)_|__[a-z0-9_]+_chk$)'

allowed_c() {
  local name="$1" f
  for f in "${C_FUNCTIONS[@]}"; do [ "$name" = "$f" ] && return 0; done
  return 1
}

# Names the library defines itself: a call from one of its files into another stays inside.
mapfile -t defined < <("$nm" -C --defined-only "$lib" 2>/dev/null | sed -nE 's/^[0-9a-fA-F]+ [A-Za-z] //p' | sort -u)
declare -A inside=()
for d in "${defined[@]}"; do inside["$d"]=1; done

stray=0
seen=0
outside=0
while IFS= read -r line; do
  # "library.a:object.o:                 U name"
  [[ "$line" =~ ^[^:]*:([^:]*):\ +U\ (.+)$ ]] || continue
  object="${BASH_REMATCH[1]}"
  name="${BASH_REMATCH[2]}"
  seen=$((seen + 1))
  [ -n "${inside[$name]:-}" ] && continue
  outside=$((outside + 1))
  allowed_c "$name" && continue
  [[ "$name" =~ $CXX_PATTERNS ]] && continue
  echo "sim_fence: $object calls $name, which is not on the allow-list of the standard libraries' functions (in $0)" >&2
  stray=$((stray + 1))
done < <("$nm" -A -C -u "$lib" | grep -E ': +U ')

[ "$seen" -gt 0 ] || { echo "sim_fence: $nm found no symbols in $lib" >&2; exit 2; }
if [ "$stray" -gt 0 ]; then
  echo "sim_fence: FAILED: $stray symbol(s) from outside the standard libraries" >&2
  exit 1
fi
echo "sim_fence: $outside references from outside of $(basename "$lib"), all from the standard libraries"
