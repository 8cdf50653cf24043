#!/usr/bin/env bash
# The client's resident size where users see it: at the login view, signed in as a
# demo user, and with the first room of the room tab open. The development server and
# the client run on a virtual display; each figure is VmRSS of /proc/PID/status, read
# once the windows have settled, with /proc/PID/smaps beside it to see where it goes.
# Run from the project's root after building QuorvexDesk and quorvex-devserver:
#   tools/resident/resident_size.sh [PROGRAM_FOLDER] [OUT_DIR]
# (defaults: build/rel/bin, build/resident). WRAP runs the client under a tool (the
# first-use symbols script sets it), with SLOW=N stretching every wait N times, and
# AT_FIGURE a command run with the client's process id as each figure is taken.
# Needs xvfb, xdotool and imagemagick; one run at a time per program folder, as the
# folder's Server.ini and Client.ini are pointed at this run's server.
set -u
bin=$(cd "${1:-build/rel/bin}" && pwd) || exit 1
out=${2:-build/resident}; mkdir -p "$out"; out=$(cd "$out" && pwd)
slow=${SLOW:-1}
for t in Xvfb xdotool import; do command -v $t >/dev/null || { echo "missing $t"; exit 1; }; done
source scripts/devserver_env.sh
data=$(mktemp -d)
start_devserver "$bin/quorvex-devserver" "$data" >/dev/null || exit 1
write_client_settings "$bin"
export HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"
disp=:$((150 + RANDOM % 50))
Xvfb $disp -screen 0 1280x800x24 >/dev/null 2>&1 & xpid=$!
sleep 1; export DISPLAY=$disp
${WRAP:-} "$bin/QuorvexDesk" >"$out/client.log" 2>&1 & cpid=$!

pause() { sleep $(( $1 * slow )); }
# The settling waits are longer than the client's quiet time before it gives freed heap back.
figure() {
  [ -r /proc/$cpid/status ] || { echo "$1: the client is gone"; return; }
  echo "$1 $(awk '/^VmRSS/ {print $2}' /proc/$cpid/status) kB"
  [ -z "${AT_FIGURE:-}" ] || $AT_FIGURE $cpid
  cat /proc/$cpid/smaps >"$out/$1.smaps" 2>/dev/null
  import -window root "$out/$1.png"
}
win=""
for _ in $(seq $((100 * slow))); do win=$(xdotool search --onlyvisible --name . 2>/dev/null | head -1); [ -n "$win" ] && break; sleep 0.1; done
if [ -n "$win" ]; then
  pause 5; figure login
  # No window manager gives focus on a bare display: click into each field as a person would.
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove $((X + 175)) $((Y + 269)) click 1; sleep 0.3; xdotool type --delay 30 kimms
  xdotool mousemove $((X + 175)) $((Y + 307)) click 1; sleep 0.3; xdotool type --delay 30 demo1234
  xdotool key Return; pause 9; figure signed-in
  # The room tab, then a double click on its first room.
  xdotool mousemove 1102 65 click 1; pause 2
  xdotool mousemove 1000 165 click --repeat 2 --delay 80 1; pause 8; figure room-open
else
  echo "no window appeared"
fi
kill $cpid 2>/dev/null; wait $cpid 2>/dev/null
kill $xpid 2>/dev/null; wait $xpid 2>/dev/null
stop_devserver; rm -rf "$data"
