#!/usr/bin/env bash
# Checks that a published bundle runs where the player's libraries are not installed: publishes
# the demo with --bundle, runs it inside a minimal Debian 12 system that holds only the base
# libraries a desktop always has (the C library, the compiler's run-time libraries, OpenGL with
# Mesa's software driver, the X11 client libraries and ALSA), without a network, and compares
# its first frame with the same bundle's first frame on this machine.
#
# Usage: tools/check-bundle.sh [BUILD_DIR]          (as root: it builds the system with debootstrap,
#                                                    mounts into it and runs the demo chrooted)
# The minimal system is built once (with the network, or from a local mirror given as
# DEBIAN_MIRROR) into HELIXPANE_CHECK_ROOT (default /var/tmp/helixpane-check-bundle/root) and
# kept for the next runs. The frames and the difference picture are left in the work folder,
# whose path is printed.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
root="${HELIXPANE_CHECK_ROOT:-/var/tmp/helixpane-check-bundle/root}"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
# What the system holds besides the minimal base: the libraries a desktop always has, Mesa's
# software OpenGL driver and nothing of the player's.
# Every library a bundle leaves to the system (tools/publish/baseLibraries.cpp), and no more.
base_packages="libc6,libstdc++6,libgcc-s1,libgl1,libglx0,libglvnd0,libopengl0,libegl1,libglx-mesa0,libgl1-mesa-dri,libx11-6,libx11-xcb1,libxcb1,libxau6,libxdmcp6,libxext6,libxxf86vm1,libxrandr2,libxrender1,libxi6,libxfixes3,libxcursor1,libxinerama1,libasound2"

[ "$(id -u)" = 0 ] || { echo "check-bundle: run as root (debootstrap, chroot and mounts need it)" >&2; exit 2; }
for tool in debootstrap unshare Xvfb xdotool compare; do
  command -v "$tool" >/dev/null || { echo "check-bundle: $tool is missing (tools/install-deps.sh installs it)" >&2; exit 2; }
done
for built in bin/helixpane-publish bin/helixpane-demo-clip.mkv demo/demo.vesk demo/loading.png; do
  [ -e "$build/$built" ] || { echo "check-bundle: $build/$built is missing; build the target demo first" >&2; exit 2; }
done

# The system is made again when the list of what it holds changed.
if [ "$(cat "$root/.complete" 2>/dev/null)" != "$base_packages" ]; then
  echo "check-bundle: building the minimal system in $root"
  rm -rf "$root"
  mkdir -p "$root"
  debootstrap --variant=minbase --include="$base_packages" bookworm "$root" "$mirror"
  echo "$base_packages" > "$root/.complete"
fi
for library in libmozjs-102.so.0 libIrrlicht.so.1.8 libBulletDynamics.so.3.24 libdumb.so.1 libcurl.so.4; do
  if chroot "$root" /sbin/ldconfig -p | grep -qF "$library"; then
    echo "check-bundle: $root holds $library; it must not hold the player's libraries" >&2
    exit 1
  fi
done

work="$(mktemp -d "${TMPDIR:-/var/tmp}/helixpane-check-bundle-XXXXXX")"
inside="$root/opt/helixpane-check"
display_pid=""
cleanup() {
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
  mountpoint -q "$root/tmp/.X11-unix" && umount "$root/tmp/.X11-unix"
  mountpoint -q "$root/dev" && umount "$root/dev"
  mountpoint -q "$root/proc" && umount "$root/proc"
  rm -rf "$inside"
}
trap cleanup EXIT

"$build/bin/helixpane-publish" --document "$build/demo/demo.vesk" --loading-image "$build/demo/loading.png" \
  --width 1024 --height 640 --force-window --loading-background 0xFF000000 --bundle "$work/Demo"
# The demo's intro movie lies beside the executable, where the player looks for it; the bundle's
# lib/ carries the FFmpeg libraries that play it.
cp "$build/bin/helixpane-demo-clip.mkv" "$work/Demo/"
du -sh "$work/Demo" | sed 's/^/check-bundle: bundle size /'

# Stops time, saves a frame of the intro movie (the bundle's FFmpeg libraries play it; a movie
# that cannot play would have switched to the courtyard already), then switches to the courtyard,
# saves a frame of it and ends the program.
cat > "$work/frames.js" <<'EOF'
hxpSetGameTimerSpeed(0);
var checkFrame = 0;
hxpRegisterOnFrameEvent(function () {
	++checkFrame;
	if (checkFrame == 3) {
		hxpSaveScreenshot(FRAME_FOLDER + "-intro.png");
		hxpSwitchToScene("Courtyard");
	} else if (checkFrame == 6) {
		hxpSaveScreenshot(FRAME_FOLDER + "-courtyard.png");
		hxpEndProgram();
	}
});
EOF

# The display lives on this machine; the system inside reaches it through its socket alone.
Xvfb :87 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
export DISPLAY=:87
for _ in $(seq 1 50); do [ -S /tmp/.X11-unix/X87 ] && break; sleep 0.1; done

# Runs the command in the background, gives its window the focus (a virtual display has no
# window manager to do it) and waits up to 60 seconds for it to end. The player draws only
# while its window is active; with -debug its caption says how to close it.
run_focused() {
  "$@" &
  local pid=$! window=""
  for _ in $(seq 1 600); do
    window="$(xdotool search --onlyvisible --name 'Press ESCAPE to close' 2>/dev/null | tail -1 || true)"
    [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  for _ in $(seq 1 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null && { echo "check-bundle: $* did not end" >&2; return 1; }
  local status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || { echo "check-bundle: $* ended with status $status" >&2; return 1; }
}

mkdir -p "$inside" "$root/tmp/.X11-unix"
cp -a "$work/Demo" "$inside/"
sed 's|FRAME_FOLDER|"/opt/helixpane-check/inside"|' "$work/frames.js" > "$inside/frames.js"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mount --bind /dev "$root/dev"
# The player finds its own file, and with it the document, through /proc.
mount -t proc proc "$root/proc"
echo "check-bundle: running the bundle inside $root without a network"
run_focused unshare --net chroot "$root" env -i DISPLAY=:87 HOME=/tmp \
  /opt/helixpane-check/Demo/Demo -windowed -debug -script:/opt/helixpane-check/frames.js
cp "$inside/inside-intro.png" "$inside/inside-courtyard.png" "$work/"

echo "check-bundle: running the same bundle on this machine"
sed "s|FRAME_FOLDER|\"$work/here\"|" "$work/frames.js" > "$work/frames-here.js"
run_focused env -u LD_LIBRARY_PATH HOME="$work" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" "$work/Demo/Demo" -windowed -debug -script:"$work/frames-here.js"

# A frame of a few colours is no drawn scene (a black window would match a black window); the
# intro is a movie of flat colours under a title.
for frame in inside-courtyard here-courtyard; do
  colours="$(identify -format '%k' "$work/$frame.png")"
  [ "$colours" -gt 1000 ] || { echo "check-bundle: the frame $frame.png has only $colours colours: no scene was drawn" >&2; exit 1; }
done
for frame in intro courtyard; do
  different="$(compare -metric AE -fuzz 2% "$work/inside-$frame.png" "$work/here-$frame.png" "$work/difference-$frame.png" 2>&1 || true)"
  pixels="$(identify -format '%[fx:w*h]' "$work/here-$frame.png")"
  echo "check-bundle: $frame: $different of $pixels pixels differ (frames and difference in $work)"
  # Software rasterising is the same code on both sides: the frames must match but for noise.
  awk -v d="$different" -v n="$pixels" 'BEGIN { exit !(d + 0 <= n / 1000) }' || { echo "check-bundle: the $frame frames differ" >&2; exit 1; }
done
echo "check-bundle: passed"
