#!/usr/bin/env bash
# The layers of the program around the simulation call each other one way only: from the
# built game library's objects (nm) every call or use of a name defined in another folder of
# src/ is an edge from the caller's folder to the definer's, and any loop among the folders
# fails the check, named folder by folder with a name that makes each step.
# Usage: layer_cycles.sh LIBRARY SOURCE_DIR [NM]
set -euo pipefail
lib="$1"
source_dir="$2"
nm="${3:-nm}"
[ -f "$lib" ] || { echo "layer_cycles: no library at $lib" >&2; exit 2; }
[ -d "$source_dir/src" ] || { echo "layer_cycles: no src/ in $source_dir" >&2; exit 2; }

# The folder of each object: an object is named after its source file, which lies in one folder.
declare -A folder_of=()
while IFS= read -r object; do
  matches=("$source_dir"/src/*/"${object%.o}")
  [ "${#matches[@]}" -eq 1 ] && [ -f "${matches[0]}" ] ||
    { echo "layer_cycles: no single source file in src/*/ for $object" >&2; exit 2; }
  dir="${matches[0]%/*}"
  folder_of["$object"]="${dir##*/}"
done < <(ar t "$lib")
[ "${#folder_of[@]}" -gt 0 ] || { echo "layer_cycles: $lib holds no objects" >&2; exit 2; }

# The folder that defines each name (strong definitions only: inline functions and templates,
# defined weakly wherever they are used, belong to no one folder).
declare -A defined_in=()
while IFS= read -r line; do
  # "library.a:object.o:0000000000000000 T name"
  [[ "$line" =~ ^[^:]*:([^:]*):[0-9a-fA-F]+\ [TDBRC]\ (.+)$ ]] || continue
  defined_in["${BASH_REMATCH[2]}"]="${folder_of[${BASH_REMATCH[1]}]}"
done < <("$nm" -A --defined-only "$lib")

# The edges between folders, each with one name that makes it, for the message.
declare -A edge=()
seen=0
while IFS= read -r line; do
  [[ "$line" =~ ^[^:]*:([^:]*):\ +U\ (.+)$ ]] || continue
  seen=$((seen + 1))
  from="${folder_of[${BASH_REMATCH[1]}]}"
  to="${defined_in[${BASH_REMATCH[2]}]:-}"
  [ -n "$to" ] && [ "$to" != "$from" ] || continue
  [ -n "${edge[$from $to]:-}" ] || edge["$from $to"]="$from/${BASH_REMATCH[1]%.o} uses ${BASH_REMATCH[2]}"
done < <("$nm" -A -u "$lib")
[ "$seen" -gt 0 ] || { echo "layer_cycles: $nm found no symbols in $lib" >&2; exit 2; }

mapfile -t folders < <(printf '%s\n' "${folder_of[@]}" | sort -u)

# A depth-first walk: an edge back to a folder still on the walk's path closes a loop.
declare -A state=()  # "" unvisited, 1 on the path, 2 done
path=()
loops=0
say_loop() {
  local to="$1" i start=-1 names="" a b
  for i in "${!path[@]}"; do [ "${path[$i]}" = "$to" ] && start=$i; done
  local ring=("${path[@]:$start}" "$to")
  for ((i = 0; i + 1 < ${#ring[@]}; i++)); do
    a="${ring[$i]}"; b="${ring[$((i + 1))]}"
    names+="
  $a -> $b: ${edge[$a $b]%% uses *} uses $(echo "${edge[$a $b]##* uses }" | c++filt | sed 's/(.*//')"
  done
  echo "layer_cycles: the folders call each other in a loop: $(echo "${ring[*]}" | sed 's/ / -> /g')$names" >&2
  loops=$((loops + 1))
}
walk() {
  local at="$1" to
  state["$at"]=1
  path+=("$at")
  for to in "${folders[@]}"; do
    [ -n "${edge[$at $to]:-}" ] || continue
    case "${state[$to]:-}" in
      1) say_loop "$to" ;;
      "") walk "$to" ;;
    esac
  done
  unset 'path[${#path[@]}-1]'
  state["$at"]=2
}
for f in "${folders[@]}"; do [ -n "${state[$f]:-}" ] || walk "$f"; done

edges="${#edge[@]}"
if [ "$loops" -gt 0 ]; then
  echo "layer_cycles: FAILED: $loops loop(s) between folders" >&2
  exit 1
fi
echo "layer_cycles: ${#folders[@]} folders, $edges links between folders (a folder that calls into another), no loop"
