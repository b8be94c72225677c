# Virtual X display for the Windows programs: started and stopped by the scripts that
# need it. Wine draws there through its X11 driver with a virtual desktop; without a
# display the programs fall back to Wine's null driver, which still runs dialogs.
#
# Xvfb picks the display number itself (-displayfd) and reports it once it accepts
# clients. Choosing the number here from /tmp/.X*-lock went wrong on a machine where
# killed runs had left lock files and sockets behind: every number looked taken, and
# the tests quietly ran on the null driver instead.
start_virtual_display() {
  [ -n "${WINE_TEST_DISPLAY:-}" ] && return 0
  command -v Xvfb >/dev/null || return 0
  local number_file i n
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  CORVANE_XVFB_PID=$!
  for i in $(seq 1 100); do
    n=$(tr -dc '0-9' <"$number_file")
    [ -n "$n" ] && break
    kill -0 "$CORVANE_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number_file"
  if [ -n "$n" ]; then
    export WINE_TEST_DISPLAY=":$n"
    return 0
  fi
  kill "$CORVANE_XVFB_PID" 2>/dev/null; unset CORVANE_XVFB_PID
  echo "display: no virtual display could be started; using Wine's null driver" >&2
}

# end_wine_on_display [win32|win64]: ends Wine in the project's prefixes (one bitness's, or both),
# whose desktop process is bound to the display it started on: a program started later for
# another display would make its windows inside a desktop that display does not have.
end_wine_on_display() {
  local cache=${XDG_CACHE_HOME:-$HOME/.cache} prefix prefixes
  case ${1:-} in
    win32) prefixes=("$cache/corvane32-wine-x11") ;;
    win64) prefixes=("$cache/corvane32-wine64-x11") ;;
    *) prefixes=("$cache/corvane32-wine-x11" "$cache/corvane32-wine64-x11") ;;
  esac
  [ -n "${WINE_TEST_PREFIX:-}" ] && prefixes=("$WINE_TEST_PREFIX")
  for prefix in "${prefixes[@]}"; do
    [ -d "$prefix" ] || continue
    WINEPREFIX=$prefix wineserver -k 2>/dev/null
    WINEPREFIX=$prefix wineserver -w 2>/dev/null
  done
}

# stop_virtual_display [win32|win64]: only that bitness's prefix is ended with the display, when
# another display still serves the other one.
stop_virtual_display() {
  if [ -n "${CORVANE_XVFB_PID:-}" ]; then
    end_wine_on_display "${1:-}"
    kill "$CORVANE_XVFB_PID" 2>/dev/null; wait "$CORVANE_XVFB_PID" 2>/dev/null
    unset CORVANE_XVFB_PID WINE_TEST_DISPLAY
  fi
}
