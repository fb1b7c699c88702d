# Shared set-up for scripts/play and scripts/test: Debian packages, configure, build.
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
  xvfb xdotool imagemagick x11-utils
  clang libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream man-db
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
