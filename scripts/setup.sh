# Shared set-up for the scripts: Debian packages, configure, build, and building an earlier
# commit beside this tree.
# Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# What the game and its asset generator need to be built: all that scripts/play installs.
GAME_PACKAGES=(
  cmake g++ make pkg-config
  liballegro4-dev
  libcairo2-dev libsndfile1-dev fonts-dejavu-core fonts-bebas-neue
)
# What the tests need besides: unit tests, benchmarks, the window tests, the fuzzers, and
# the package and its validators.
TEST_PACKAGES=(
  libgtest-dev
  xvfb xdotool imagemagick x11-utils valgrind libxtst-dev
  clang libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream man-db
  iproute2 nftables
)
PACKAGES=("${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}")

# The packages of the list given by name (GAME_PACKAGES or PACKAGES) that are not installed.
missing_packages() {
  local -n wanted="$1"
  local p
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# Installs what is missing of a package list (GAME_PACKAGES or PACKAGES), as root or through
# sudo, with apt's output appended to the log file given second, if any. Without root or
# sudo it prints the command to run as root and fails.
install_packages() {
  local missing
  mapfile -t missing < <(missing_packages "${1:-PACKAGES}")
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    # sudo may ask for a password only where someone can type it
    if command -v sudo >/dev/null && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
      sudo="sudo"
    else
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "Install them as root, then run this again:" >&2
      echo "  apt-get install -y ${missing[*]}" >&2
      return 1
    fi
  fi
  local log="${2:-/dev/stdout}"
  [ -z "${2:-}" ] || mkdir -p "$(dirname "$2")"
  echo "Installing: ${missing[*]}${2:+ (output in $2)}"
  $sudo apt-get update -qq >>"$log" 2>&1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >>"$log" 2>&1
}

# Configures and builds one build folder: build_tree DIR [cmake options...]
build_tree() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$ROOT/$dir" "$@" >/dev/null
  cmake --build "$ROOT/$dir" -j"$(nproc)"
}

# Builds targets of an earlier commit beside this tree, for comparing the two in one run:
#   build_commit COMMIT BUILD TARGET...
# COMMIT is checked out in a git worktree of its own, BUILD/against-<short sha>/tree
# (BUILD is this tree's build folder, relative to the project), and built in
# BUILD/against-<short sha>/build, optimised (RelWithDebInfo). A worktree of the same
# commit is reused; one whose folder is gone or broken is removed and made again. When the
# commit's CMakeLists.txt knows MROWLIX_GENERATOR and MROWLIX_DATA_DIR, its build takes the
# game data of this tree's build instead of generating its own (the pictures are the same).
# Sets AGAINST_SHA, AGAINST_SHORT, AGAINST_TREE and AGAINST_BUILD (absolute paths).
build_commit() {
  local commit="$1" build="$2"; shift 2
  AGAINST_SHA="$(git -C "$ROOT" rev-parse --verify --quiet "$commit^{commit}")" || {
    echo "no such commit: $commit" >&2
    return 1
  }
  AGAINST_SHORT="$(git -C "$ROOT" rev-parse --short "$AGAINST_SHA")"
  local home="$ROOT/$build/against-$AGAINST_SHORT"
  AGAINST_TREE="$home/tree"
  AGAINST_BUILD="$home/build"
  # A worktree of its own is one whose top is its own folder (not this project found
  # above it) and whose checkout is the commit.
  local top="" head=""
  if [ -d "$AGAINST_TREE" ]; then
    top="$(git -C "$AGAINST_TREE" rev-parse --show-toplevel 2>/dev/null || true)"
    head="$(git -C "$AGAINST_TREE" rev-parse HEAD 2>/dev/null || true)"
  fi
  if [ "$top" != "$AGAINST_TREE" ] || [ "$head" != "$AGAINST_SHA" ]; then
    if git -C "$ROOT" worktree list --porcelain | grep -qxF "worktree $AGAINST_TREE"; then
      echo "removing the stale worktree $AGAINST_TREE"
      git -C "$ROOT" worktree remove --force "$AGAINST_TREE" 2>/dev/null || true
    fi
    rm -rf "$AGAINST_TREE"
    mkdir -p "$home"
    # --force: a worktree still registered at this path whose folder is gone is taken over
    git -C "$ROOT" worktree add --force --detach "$AGAINST_TREE" "$AGAINST_SHA" >/dev/null
    echo "worktree of $AGAINST_SHORT made in $AGAINST_TREE"
  else
    echo "worktree of $AGAINST_SHORT reused: $AGAINST_TREE"
  fi
  local options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMROWLIX_TESTS=ON)
  if grep -q 'MROWLIX_GENERATOR' "$AGAINST_TREE/CMakeLists.txt" &&
     grep -q 'MROWLIX_DATA_DIR' "$AGAINST_TREE/CMakeLists.txt"; then
    options+=(-DMROWLIX_GENERATOR=OFF "-DMROWLIX_DATA_DIR=$(data_dir "$build")")
  fi
  command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$AGAINST_TREE" -B "$AGAINST_BUILD" "${options[@]}" >/dev/null
  cmake --build "$AGAINST_BUILD" -j"$(nproc)" --target "$@"
}

# The folder holding the game's Data/ for a configured build folder (relative to the project).
data_dir() {
  sed -n 's/^MROWLIX_DATA_DIR:PATH=//p' "$ROOT/$1/CMakeCache.txt"
}

# The path of a target's output in a build folder, for a target that is there:
# target_file BUILD-FOLDER NAME (mrowlix, e2e_probe, mrowlix_frame_cost, ...).
target_file() {
  local found
  found="$(find "$1" -path "$1/against-*" -prune -o -type f -name "$2" -print | head -1)"
  [ -n "$found" ] || { echo "no $2 built in $1" >&2; return 1; }
  echo "$found"
}
