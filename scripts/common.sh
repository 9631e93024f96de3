# Shared by the project's commands: installs what a fresh machine lacks, then configures and builds.
set -euo pipefail

ZEDRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZEDRA_BUILD=${ZEDRA_BUILD:-$ZEDRA_ROOT/build}
# Parallel jobs for building and testing; lower it where several builds share a machine.
ZEDRA_JOBS=${ZEDRA_JOBS:-$(nproc)}
ZEDRA_PACKAGES=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-image-formats-plugins nlohmann-json3-dev libgl-dev fonts-dejavu-core)
# What the benchmarks add: a virtual X server, on which the widget benchmarks run under xcb.
ZEDRA_BENCH_PACKAGES=(xvfb xauth)

# The sanitizer build: Clang, so that the same build also holds the libFuzzer targets.
ZEDRA_SANITIZE_PACKAGES=(clang libclang-rt-14-dev)

# zedra_use_sanitizers: later installs, configures and builds make the sanitizer build (in
# build-sanitize unless ZEDRA_BUILD says otherwise), and the programs run under the sanitizers'
# options: no recovery, leaks checked against the tree's suppressions.
zedra_use_sanitizers() {
  ZEDRA_PACKAGES+=("${ZEDRA_SANITIZE_PACKAGES[@]}")
  [ "$ZEDRA_BUILD" = "$ZEDRA_ROOT/build" ] && ZEDRA_BUILD=$ZEDRA_ROOT/build-sanitize
  ZEDRA_CONFIGURE_ARGS=(-DCMAKE_CXX_COMPILER=clang++ -DZEDRA_FUZZ=ON -DZEDRA_BUILD_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:hard_rss_limit_mb=6144
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$ZEDRA_ROOT/scripts/lsan.supp:print_suppressions=0
}
ZEDRA_CONFIGURE_ARGS=()

# zedra_missing_packages [PACKAGE...]: the project's packages and the given ones that are missing.
zedra_missing_packages() {
  local missing=()
  for pkg in "${ZEDRA_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  echo "${missing[@]:-}"
}

# zedra_install_missing [PACKAGE...]: installs the project's packages and the given ones.
zedra_install_missing() {
  local missing
  missing=$(zedra_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

zedra_configure() {
  cmake -S "$ZEDRA_ROOT" -B "$ZEDRA_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${ZEDRA_CONFIGURE_ARGS[@]}" "$@"
}

zedra_build() {
  zedra_configure "$@"
  cmake --build "$ZEDRA_BUILD" --parallel "$ZEDRA_JOBS"
}

# zedra_build_targets TARGET...: configures as zedra_build does, then builds only these targets.
zedra_build_targets() {
  zedra_configure
  cmake --build "$ZEDRA_BUILD" --parallel "$ZEDRA_JOBS" --target "$@"
}
