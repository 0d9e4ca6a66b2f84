# Sourced by the scripts that drive the real program with real key events and
# mouse clicks (xdotool, on an Xvfb display of their own with openbox as the
# window manager and a Russian keyboard). Expects $root, $program and $probe.

# Files made byte by byte: int32 little-endian; a string is one length byte
# (shorter than 255) and its code page 1251 bytes.
int32() { printf "$(printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
str() {
  local bytes
  bytes=$(printf %s "$1" | iconv -f UTF-8 -t CP1251)
  local LC_ALL=C
  printf "$(printf '\\x%02x' ${#bytes})%s" "$bytes"
}
hex() { od -An -tx1 -v "$1"; }

# A prefix of its own, where the window manager manages Wine's windows (in the
# tests' prefix Wine does it). Copied from the tests' prefix: a copy takes a
# fraction of a second where a new prefix takes ten.
export WINEPREFIX=$root/build/wineprefix-e2e
if [ ! -f "$WINEPREFIX/system.reg" ] && [ -f "$root/build/wineprefix-test/system.reg" ]; then
  rm -rf "$WINEPREFIX" "$WINEPREFIX.new"
  cp -a "$root/build/wineprefix-test" "$WINEPREFIX.new"
  mv "$WINEPREFIX.new" "$WINEPREFIX"
fi
unset DISPLAY
. "$root/scripts/wine-session"
wine_session_start Y
# A Russian keyboard, as its users have: every letter typed is then a key of
# the layout (keys that xdotool maps in for a moment are read after it has
# mapped them out again, and arrive as nothing).
setxkbmap ru
openbox >/dev/null 2>&1 &
wm=$!
work=$(mktemp -d)
trap 'kill $wm 2>/dev/null; wine_session_stop; rm -rf "$work"' EXIT
# openbox is ready once it names the desktops.
for _ in $(seq 100); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.05; done

probe() { "$root/scripts/wine-exec" "$probe" "$@" | tr -d '\r'; }
click() { local x y; read -r x y < <(probe point "$@") || { echo "no control $*"; exit 1; }; xdotool mousemove --sync "$x" "$y" click 1; }
# Waits until X's keyboard focus is on the window named $1 (the window manager
# hands it over a moment after the program shows the window).
x_focus() { for _ in $(seq 100); do [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ] && return; sleep 0.05; done; return 1; }
replace_text() { xdotool key End shift+Home; LC_ALL=C.UTF-8 xdotool type --delay 30 "$1"; }
# Starts the program in folder $1 in the background; $app is its process.
start() { (cd "$1" && exec "$root/scripts/wine-exec" "$program") >/dev/null 2>&1 & app=$!; }
# Closes the program with Alt+F4 and waits until it has ended.
close_program() {
  xdotool key alt+F4
  for _ in $(seq 150); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
  if kill -0 $app 2>/dev/null; then echo "tolvek.exe did not close"; exit 1; fi
}
