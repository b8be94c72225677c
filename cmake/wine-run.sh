#!/bin/bash
# Runs one Windows program under Wine in the project's own prefix: 32-bit, or 64-bit when
# CORVANE_WINE_ARCH=win64 (wine64-run.sh), where 32-bit programs run beside 64-bit ones.
# Keeps wineserver alive between calls and sends output through a file, because a
# pipe held by Wine's service processes costs seconds per run.
set -u
if [ -n "${WINE_TEST_DISPLAY:-}" ]; then driver=x11; export DISPLAY=$WINE_TEST_DISPLAY
else driver=null; unset DISPLAY; fi
arch=${CORVANE_WINE_ARCH:-win32}
case $arch in
  win32) kind="" ;;
  win64) kind=64; export WINELOADER=/usr/lib/wine/wine64 ;;   # 64-bit loader; it starts 32-bit programs itself
  *) echo "wine-run: CORVANE_WINE_ARCH is win32 or win64, not $arch" >&2; exit 2 ;;
esac
# One prefix per graphics driver and bitness, so that switching never kills programs of another run.
prefix=${WINE_TEST_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/corvane32-wine$kind-$driver}
export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
set_driver() {
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$driver" /f
  if [ "$driver" = x11 ]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f
  fi
}
# Wine draws the caption buttons (close, minimise), scroll arrows and check marks with its
# Marlett font; Debian's Wine does not load the fonts of its own data folder, and without it
# every close button shows the letter "r". Fonts in the prefix's Fonts folder are loaded.
add_symbol_font() {
  local fonts=$prefix/drive_c/windows/Fonts dir
  [ -f "$fonts/marlett.ttf" ] && return 0
  for dir in /usr/share/wine/fonts /usr/local/share/wine/fonts /opt/wine-stable/share/wine/fonts; do
    [ -f "$dir/marlett.ttf" ] && mkdir -p "$fonts" && cp "$dir/marlett.ttf" "$fonts/" && return 0
  done
}
mkdir -p "$(dirname "$prefix")"
( flock 9
  if [ ! -f "$prefix/.ready" ]; then
    wineboot -i && set_driver && wineserver -w && echo $driver >"$prefix/.driver" && touch "$prefix/.ready"
  elif [ "$(cat "$prefix/.driver")" != $driver ]; then
    wineserver -k; wineserver -w; set_driver && wineserver -w && echo $driver >"$prefix/.driver"
  fi
  add_symbol_font ) 9>"$prefix.lock" </dev/null >/dev/null 2>&1
wineserver -p"${WINE_TEST_LINGER:-20}" </dev/null >/dev/null 2>&1
log=$(mktemp) || exit 1
# WINE_RUN_INPUT: a file the program reads as its input (what a user would type); else none.
run() { wine "$@" <"${WINE_RUN_INPUT:-/dev/null}" >"$log" 2>&1; }
run "$@"; rc=$?
# Under a heavy load Wine's launcher now and then fails to start the program at all, before
# any of its code runs ("ShellExecuteEx failed: Internal error."): that start is made once more.
if [ $rc -ne 0 ] && [ "$(wc -l <"$log")" -le 3 ] && grep -q '^ShellExecuteEx failed' "$log"; then
  echo "wine-run: Wine did not start $1 ($(tr -d '\r' <"$log" | tail -1)); starting it once more" >&2
  run "$@"; rc=$?
fi
tr -d '\r' <"$log"; rm -f "$log"; exit $rc
