# Shell functions of scripts/run (its test and scripts/check_run use them too): the
# development server on loopback for a run of the client, the client's settings that
# point at it, and the start chain that starts the client.

# start_devserver SERVER_PROGRAM DATA_DIR: starts the server on 127.0.0.1 at a free port
# with its file port, and waits for its "listening on HOST:PORT" line; sets DEVSERVER_PID,
# DEVSERVER_HOST, DEVSERVER_PORT, DEVSERVER_FILE_PORT and DEVSERVER_HTTP_PORT (the web
# services; each empty when the server did not say) and DEVSERVER_DATA (absolute).
start_devserver() {
  local program=$1 data=$2 line=""
  # The outside login module's test double is built beside the server's folder.
  LOGIN_MODULE_DOUBLE=${LOGIN_MODULE_DOUBLE:-$(cd "$(dirname "$program")/.." && pwd)/tools/fake_login_module.so}
  mkdir -p "$data"
  DEVSERVER_DATA=$(cd "$data" && pwd)
  DEVSERVER_LOG=$(mktemp)
  "$program" --data "$DEVSERVER_DATA" --host 127.0.0.1 --port 0 --file-port 0 --cloud-port 0 --mcu-port 0 \
    --snapshot-port 0 >"$DEVSERVER_LOG" &
  DEVSERVER_PID=$!
  for _ in $(seq 200); do
    line=$(grep -m1 '^listening on ' "$DEVSERVER_LOG" || true)
    [ -n "$line" ] && break
    if ! kill -0 "$DEVSERVER_PID" 2>/dev/null; then
      echo "the development server did not start" >&2
      return 1
    fi
    sleep 0.05
  done
  if [ -z "$line" ]; then
    echo "the development server did not say where it listens" >&2
    return 1
  fi
  local address=${line#listening on }
  DEVSERVER_HOST=${address%:*}
  DEVSERVER_PORT=${address##*:}
  local file_line=""
  for _ in $(seq 100); do
    file_line=$(grep -m1 '^file listening on ' "$DEVSERVER_LOG" || true)
    [ -n "$file_line" ] && break
    sleep 0.05
  done
  DEVSERVER_FILE_PORT=${file_line##*:}
  local cloud_line=""
  for _ in $(seq 100); do
    cloud_line=$(grep -m1 '^cloud listening on ' "$DEVSERVER_LOG" || true)
    [ -n "$cloud_line" ] && break
    sleep 0.05
  done
  DEVSERVER_CLOUD_PORT=${cloud_line##*:}
  DEVSERVER_MCU_PORT=$(service_port mcu)
  DEVSERVER_SNAPSHOT_PORT=$(service_port snapshot)
  local http_line=""
  for _ in $(seq 100); do
    http_line=$(grep -m1 '^http listening on ' "$DEVSERVER_LOG" || true)
    [ -n "$http_line" ] && break
    sleep 0.05
  done
  DEVSERVER_HTTP_PORT=${http_line##*:}
}

# service_port NAME: the port of the server's "NAME listening on HOST:PORT" line, empty
# when it does not come.
service_port() {
  local line=""
  for _ in $(seq 100); do
    line=$(grep -m1 "^$1 listening on " "$DEVSERVER_LOG" || true)
    [ -n "$line" ] && break
    sleep 0.05
  done
  [ -n "$line" ] && echo "${line##*:}"
  return 0
}

# stop_devserver: ends the server started above.
stop_devserver() {
  if [ -n "${DEVSERVER_PID:-}" ]; then
    kill "$DEVSERVER_PID" 2>/dev/null || true
    wait "$DEVSERVER_PID" 2>/dev/null || true
    DEVSERVER_PID=""
  fi
  rm -f "${DEVSERVER_LOG:-}"
}

# set_ini FILE SECTION KEY VALUE: sets one key, keeping every other line as it is.
set_ini() {
  local file=$1 section=$2 key=$3 value=$4
  [ -f "$file" ] || : >"$file"
  awk -v header="[$section]" -v key="$key" -v value="$value" '
    BEGIN { inside = 0; done = 0 }
    /^\[.*\][[:space:]]*$/ {
      if (inside && !done) { print key "=" value; done = 1 }
      inside = ($0 == header)
    }
    inside && !done && index($0, key "=") == 1 { print key "=" value; done = 1; next }
    inside && done && index($0, key "=") == 1 { next }
    { print }
    END {
      if (!done) {
        if (!inside) print header
        print key "=" value
      }
    }' "$file" >"$file.tmp"
  mv "$file.tmp" "$file"
}

# write_client_settings PROGRAM_DIR [SITE]: Server.ini [SERVER] IP and PORT (and PROXYIP
# and PROXYPORT, the file port that serves pictures; CLOUDIP and CLOUDPORT, the cloud
# box's port; MCUIP, MCUPORT, MCUPROXYIP and MCUPROXYPORT, the video server and its
# snapshot server), Client.ini [SETTING] CA_FILE (the
# server's ca.pem), [MAINVIEW] CUSTOMSKIN (the site edition, empty for the plain one),
# [CLIENT] USE_MOD_USER_INFO, USE_BLOCK_MENU and [TREE] USE_USER_INFO_PUBLIC (all "Y"),
# [AUTHORIZATION] AGREEMENT and PROMISE (the blank co-worker forms) in the program folder,
# and the demo's ResourceDll.ini when none is there; Tab.ini [TAB]
# TAB_ORDER gains the cloud, conference, video and alarm tabs. SITE11 reads no Server.ini address: it asks the
# server's address lookup (Server.ini [SERVER] DIVISIONSERVER, empty for every other site), and its
# outside login module (Client.ini [LOGINVIEW] LOGIN_DLL=SITE11, the program folder's SITE11.so) posts
# the messenger, file-server and cloud addresses and signs the user in: the module's test double,
# configured by write_login_module_settings for kimms (QV_FAKE_LOGIN_MODULE is exported for the client).
write_client_settings() {
  local dir=$1 site=${2:-} lookup=""
  if [ "$site" = SITE11 ]; then
    lookup="http://$DEVSERVER_HOST:$DEVSERVER_HTTP_PORT/division?userId=[USERID]"
    set_ini "$dir/Client.ini" LOGINVIEW LOGIN_DLL SITE11
    ln -sfn "$LOGIN_MODULE_DOUBLE" "$dir/SITE11.so"
    write_login_module_settings "$DEVSERVER_DATA/site11-login.json" kimms demo1234
    export QV_FAKE_LOGIN_MODULE="$DEVSERVER_DATA/site11-login.json"
  elif grep -q '^LOGIN_DLL=SITE11$' "$dir/Client.ini" 2>/dev/null; then
    # An earlier SITE11 run's module is not this site's.
    set_ini "$dir/Client.ini" LOGINVIEW LOGIN_DLL ""
    rm -f "$dir/SITE11.so"
  fi
  set_ini "$dir/Client.ini" MAINVIEW CUSTOMSKIN "$site"
  set_ini "$dir/Server.ini" SERVER DIVISIONSERVER "$lookup"
  set_ini "$dir/Server.ini" SERVER IP "$DEVSERVER_HOST"
  set_ini "$dir/Server.ini" SERVER PORT "$DEVSERVER_PORT"
  if [ -n "${DEVSERVER_FILE_PORT:-}" ]; then
    set_ini "$dir/Server.ini" SERVER PROXYIP "$DEVSERVER_HOST"
    set_ini "$dir/Server.ini" SERVER PROXYPORT "$DEVSERVER_FILE_PORT"
  fi
  if [ -n "${DEVSERVER_CLOUD_PORT:-}" ]; then
    set_ini "$dir/Server.ini" SERVER CLOUDIP "$DEVSERVER_HOST"
    set_ini "$dir/Server.ini" SERVER CLOUDPORT "$DEVSERVER_CLOUD_PORT"
  fi
  if [ -n "${DEVSERVER_MCU_PORT:-}" ]; then
    set_ini "$dir/Server.ini" SERVER MCUIP "$DEVSERVER_HOST"
    set_ini "$dir/Server.ini" SERVER MCUPORT "$DEVSERVER_MCU_PORT"
  fi
  if [ -n "${DEVSERVER_SNAPSHOT_PORT:-}" ]; then
    set_ini "$dir/Server.ini" SERVER MCUPROXYIP "$DEVSERVER_HOST"
    set_ini "$dir/Server.ini" SERVER MCUPROXYPORT "$DEVSERVER_SNAPSHOT_PORT"
  fi
  set_ini "$dir/Client.ini" SETTING CA_FILE "$DEVSERVER_DATA/ca.pem"
  # The demo's text module holds only right-click menus (the reservation grids' and
  # the booking form's person boxes'); a program folder with its own keeps it.
  local rules
  rules="$(dirname "${BASH_SOURCE[0]}")/../tools/devserver/demo/ResourceDll.ini"
  [ -e "$dir/ResourceDll.ini" ] || cp "$rules" "$dir/ResourceDll.ini"
  # The main menu offers "내 정보 변경" and the profile editor its public box.
  set_ini "$dir/Client.ini" CLIENT USE_MOD_USER_INFO Y
  set_ini "$dir/Client.ini" TREE USE_USER_INFO_PUBLIC Y
  # The telephone windows from the quick menu: dialling, call pick-up, call forwarding.
  set_ini "$dir/Client.ini" CLIENT SUPPORT_FORWARD_CALL Y
  # The blocked-user lists: their rows on the settings window's talk/note page.
  set_ini "$dir/Client.ini" CLIENT USE_BLOCK_MENU Y
  set_ini "$dir/QuickMenu.ini" MENU LIST "TALK,SENDMESSAGE,SETTING,FAVORITE,DIAL,PICKUP,FORWARD"
  set_ini "$dir/QuickMenu.ini" MENU SELECTLIST "TALK,SENDMESSAGE,SETTING,FAVORITE,DIAL,PICKUP,FORWARD"
  local item
  for item in "DIAL 전화걸기 quick_dial.png 1039" "PICKUP 당겨받기 quick_pickup.png 1017" "FORWARD 착신전환 quick_forward.png 1016"; do
    set -- $item
    set_ini "$dir/QuickMenu.ini" "$1" CAPTION "$2"
    set_ini "$dir/QuickMenu.ini" "$1" ICON "$3"
    set_ini "$dir/QuickMenu.ini" "$1" ACTION "$4"
  done
  # The co-worker registration's blank forms, from the web services' file folder.
  set_ini "$dir/Client.ini" AUTHORIZATION AGREEMENT "http://$DEVSERVER_HOST:$DEVSERVER_HTTP_PORT/files/agreement.hwp"
  set_ini "$dir/Client.ini" AUTHORIZATION PROMISE "http://$DEVSERVER_HOST:$DEVSERVER_HTTP_PORT/files/promise.hwp"
  # The demo shows the cloud, conference, video and alarm tabs beside the installed ones.
  set_ini "$dir/Tab.ini" TAB TAB_ORDER \
    "TAB_ORGANIZATION,TAB_USER,TAB_CHAT,TAB_MESSAGE,TAB_CLOUD,TAB_CONFERENCE,TAB_VIDEO,TAB_ALARM,TAB_MORE"
}

# write_login_module_settings FILE USER PASSWORD: the configuration of the outside login
# module's test double (tools/fakelogin) for the server started above. When the login view
# shows the module it posts the server's messenger, file-server and cloud addresses
# (UM_SET_MESSENGER_SERVER, UM_SET_FILE_SERVER, UM_SET_CLOUD_SERVER: WM_USER+662 to +664);
# when the view starts its automatic sign-in the module signs USER in as a site's module
# does: the ID and the password into the form (WM_USER+855, WM_USER+1041), then its
# prepared sign-in command (UM_PASSPORT_LOGIN, WM_USER+544). It says the sign-in is
# automatic (GetAutoLogin 1) and keeps no record of its calls.
write_login_module_settings() {
  local file=$1 user=$2 password=$3
  cat >"$file" <<JSON
{"record": false,
 "results": {"GetAutoLogin": 1},
 "posts": {
  "ShowLogin": [
   {"message": 1686, "wParam": "$DEVSERVER_HOST", "lParam": "$DEVSERVER_PORT"},
   {"message": 1687, "wParam": "$DEVSERVER_HOST", "lParam": "${DEVSERVER_FILE_PORT:-0}"},
   {"message": 1688, "wParam": "$DEVSERVER_HOST", "lParam": "${DEVSERVER_CLOUD_PORT:-0}"}],
  "BeginAutoLogin": [
   {"message": 1879, "wParam": 1, "lParam": "$user"},
   {"message": 2065, "wParam": 1, "lParam": "$password"},
   {"message": 1568, "wParam": 0, "lParam": "Login\t$user\t$password\t[PC]\tPC\t0\t\t"}]}}
JSON
}

# write_update_settings PROGRAM_DIR: Launcher.xml names the server's update list
# (http://HOST:PORT/update/list.txt of its web services) and the client program, and
# Client.ini [SETTING] UPDATE_KEY_FILE the server's public key that signs the list.
write_update_settings() {
  local dir=$1
  cat >"$dir/Launcher.xml" <<XML
<?xml version="1.0" encoding="utf-8"?>
<launcher>
  <item name="url" value="http://$DEVSERVER_HOST:$DEVSERVER_HTTP_PORT/update/list.txt"/>
  <property name="execute_file" value="QuorvexDesk"/>
</launcher>
XML
  set_ini "$dir/Client.ini" SETTING UPDATE_KEY_FILE "$DEVSERVER_DATA/update_key.pub.pem"
}

# program_pids PROGRAM: the ids of the running processes of this user that run the
# program file (compared by its resolved path).
program_pids() {
  local path exe pid
  path=$(readlink -f "$1")
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$path" ] || continue
    pid=${exe#/proc/}
    echo "${pid%/exe}"
  done
}

# wait_for_new_pids PROGRAM BEFORE [CHAIN...]: waits until every process of the program
# whose id is not in BEFORE (a blank-separated list) has ended and no process of the
# CHAIN programs runs. A restart ends the client after it started Launcher, which has
# StartAgent update the folder and then starts the next client before it ends itself:
# with Launcher and StartAgent as the chain, the wait lasts through every restart.
wait_for_new_pids() {
  local program=$1 before=" $2 " pid waiting chain
  shift 2
  while :; do
    waiting=0
    for pid in $(program_pids "$program"); do
      case "$before" in *" $pid "*) ;; *) waiting=1 ;; esac
    done
    for chain in "$@"; do
      [ -n "$(program_pids "$chain")" ] && waiting=1
    done
    [ "$waiting" -eq 1 ] || return 0
    sleep 1
  done
}

# allow_web_engine_as_root: Qt WebEngine refuses to start its sandbox for root (a
# container, say) and the first web page would end the client; such a session shows the
# web pages without it.
allow_web_engine_as_root() {
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
}

# start_through_launcher PROGRAM_DIR [NAME=VALUE...] [-- CLIENT_ARGS...]: one client
# through the start chain as the product starts it, with the given environment: Launcher
# has StartAgent update the program folder from the server under its update window, then
# starts the client, and returns once StartAgent has ended; the client is no child of
# the caller.
start_through_launcher() {
  local dir=$1 settings=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  env "${settings[@]}" "$dir/Launcher" "$@" || true
}
