# The build folders of the scripts, each configured in one way only: scripts/run,
# scripts/test and scripts/bench source this file and take their cmake flags from it.
#
#   release        scripts/run's program folder: Release, no tests, no benchmarks.
#   release-tests  scripts/test's optimised test run and scripts/bench's benchmarks.
#   asan           scripts/test's run under AddressSanitizer and UndefinedBehaviorSanitizer.
#
# Warnings stop the build (QV_WERROR) only in the developers' folders, never in the one a
# user builds first. Precompiled headers parse the shared system headers once per target,
# which the large test builds gain most from.

# build_config_flags NAME: the cmake flags of the build folder build/NAME, one a line.
build_config_flags() {
  case "$1" in
    release) printf '%s\n' -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF ;;
    release-tests) printf '%s\n' -DCMAKE_BUILD_TYPE=Release -DQV_PCH=ON -DQV_WERROR=ON ;;
    asan) printf '%s\n' -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BUILD_BENCH=OFF -DQV_PCH=ON -DQV_WERROR=ON ;;
    *) echo "no build folder named $1" >&2; return 1 ;;
  esac
}

# configure_and_build NAME [TARGET...]: configures build/NAME with its flags and builds it
# (or the named targets) with every core.
configure_and_build() {
  local name=$1 flags
  shift
  flags=$(build_config_flags "$name") || return 1
  # shellcheck disable=SC2086 # one flag a word
  cmake -S . -B "build/$name" -G Ninja $flags >/dev/null
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "build/$name" -j "$(nproc)" "${targets[@]}"
}
