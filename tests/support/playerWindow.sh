#!/usr/bin/env bash
# Starts a player executable on the current display, waits for its window and reports on it.
# Usage: playerWindow.sh EXECUTABLE OUTPUT_PREFIX [focus|nofocus] [player arguments...]
# Writes OUTPUT_PREFIX.geometry ("WIDTHxHEIGHT") and OUTPUT_PREFIX.png (a screenshot of the
# window after about two seconds). Focusing the window stands in for the user clicking it:
# a virtual display has no window manager to give it focus.
# PLAYER_WAIT sets the seconds between focusing and the first screenshot (default 2).
# With PLAYER_INPUT set (xdotool commands, ";"-separated, e.g. "keydown Up; sleep 1; keyup Up")
# the commands are then sent to the window and OUTPUT_PREFIX-after.png shows the result (when
# the player still runs); the word WINDOW in them stands for the window's id
# ("mousemove --window WINDOW 10 20").
# With PLAYER_AWAIT_EXIT set, the player is then given up to 10 seconds to end by itself (say,
# after "key Escape" with -debug); OUTPUT_PREFIX.status then holds its exit status.
# Within PLAYER_INPUT, "shot NAME" writes OUTPUT_PREFIX-NAME.png and OUTPUT_PREFIX-NAME.geometry
# at that point of the input.
# With PLAYER_WINDOW_MANAGER set (a command, e.g. openbox), that window manager runs on the
# display first, as on a desktop; the window is then the one it manages.
# Variables the player stores go to XDG_DATA_HOME when it is set, else to a folder of this run
# alone, never to the user's own data.
set -u
executable="$1"; prefix="$2"; focus="$3"; shift 3
own_data=""
if [ -z "${XDG_DATA_HOME:-}" ]; then
  own_data="$(mktemp -d /tmp/helixpane-data-XXXXXX)"
  export XDG_DATA_HOME="$own_data"
fi
manager=""
if [ -n "${PLAYER_WINDOW_MANAGER:-}" ]; then
  $PLAYER_WINDOW_MANAGER >/dev/null 2>&1 &
  manager=$!
  # The manager is ready once it names its check window on the root. The next run's manager
  # can only start once this one has ended, hence the wait at the exit.
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi
# Windows already up (another program's, or a test's own that outlived its player) are never
# taken for the player's.
earlier="$(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null)"
"$executable" "$@" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; [ -n "$manager" ] && kill $manager 2>/dev/null && wait $manager 2>/dev/null; [ -n "$own_data" ] && rm -rf "$own_data"' EXIT
window_size() {
  xwininfo -id "$1" | awk '/geometry/ {print $2}' | cut -d+ -f1
}
window=""
# Up to 30 seconds: a loaded machine or a sanitizer build starts slowly.
for _ in $(seq 1 300); do
  window="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -1)"
  if [ -n "$manager" ]; then
    # The manager lists the windows it manages; the player's is the only one.
    [ -z "$window" ] && window="$(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' | tail -1)"
  else
    [ -z "$window" ] && window="$(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null \
      | awk 'NR == FNR { earlier[$0] = 1; next } !earlier[$0]' <(printf '%s\n' $earlier) - | tail -1)"
  fi
  if [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; then
    root_size="$(xwininfo -root | awk '/geometry/ {print $2}' | cut -d+ -f1)"
    size="$(window_size "$window")"
    # The search may find the root window itself; a query the display refused tells nothing.
    [ -n "$root_size" ] && [ -n "$size" ] && [ "$size" != "$root_size" ] && break
  fi
  window=""
  sleep 0.1
done
[ -n "$window" ] || { echo "no window" >&2; exit 1; }
echo "$size" > "$prefix.geometry"
[ "$focus" = focus ] && xdotool windowfocus "$window"
sleep "${PLAYER_WAIT:-2}"
import -window "$window" "$prefix.png"
if [ -n "${PLAYER_INPUT:-}" ]; then
  IFS=';' read -ra commands <<< "$PLAYER_INPUT"
  for command in "${commands[@]}"; do
    read -ra words <<< "$command"
    words=("${words[@]/#WINDOW/$window}")
    if [ "${words[0]}" = sleep ]; then
      sleep "${words[1]}"
    elif [ "${words[0]}" = shot ]; then
      window_size "$window" > "$prefix-${words[1]}.geometry"
      import -window "$window" "$prefix-${words[1]}.png"
    else
      xdotool "${words[@]}"
    fi
  done
  sleep 1
  # The input may have ended the player, and import waits for a window that never comes back.
  kill -0 "$pid" 2>/dev/null && timeout 10 import -window "$window" "$prefix-after.png"
fi
if [ -n "${PLAYER_AWAIT_EXIT:-}" ]; then
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "$?" > "$prefix.status"
  fi
fi
