# The Windows build folders' configuration, the same for every script that builds them.
#   configure_windows x86|x64 FOLDER [-DNAME=VALUE...]
# FOLDER is relative to the repository ($root, which the caller sets) or absolute. The 64-bit
# build ships the 32-bit build's surrogate: pass it -DCORVANE_X86_BUILD_DIR=...
configure_windows() {
  local machine=$1 folder=$2 toolchain
  shift 2
  case $machine in
    x86) toolchain=toolchain-i686-w64-mingw32-posix.cmake ;;
    x64) toolchain=toolchain-x86_64-w64-mingw32-posix.cmake ;;
    *) echo "configure_windows: the machine is x86 or x64, not '$machine'" >&2; return 2 ;;
  esac
  cmake -S "$root" -B "$folder" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST "$@" >/dev/null
}
