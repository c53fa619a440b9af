#!/usr/bin/env bash
# Runs a command inside a private, throw-away desktop session: its own D-Bus session bus,
# an Xvfb display, PulseAudio with null sinks, an unlocked GNOME Keyring and a temporary
# HOME with every XDG folder inside it. Everything it starts is stopped when the command
# ends, whether it passed or not. Usage: tools/test-desktop.sh COMMAND [ARGS...]
set -euo pipefail

root=$(mktemp -d /tmp/nalia-desktop.XXXXXX)
pids=()

cleanup() {
  local status=$?
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$root"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

wait_for() { # seconds, then a command that succeeds once the service is up
  local tries=$(($1 * 10)); shift
  for ((n = 0; n < tries; n++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "test-desktop: gave up waiting for: $*" >&2
  return 1
}

export HOME="$root/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
export XDG_RUNTIME_DIR="$root/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$HOME/Desktop"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER
export GSETTINGS_BACKEND=keyfile
export NO_AT_BRIDGE=1

# D-Bus session bus
dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" \
  --print-pid=3 3>"$root/dbus.pid" >/dev/null 2>"$root/dbus.log" &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
wait_for 10 dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus org.freedesktop.DBus.ListNames

# X display
Xvfb -displayfd 4 -screen 0 1440x900x24 -nolisten tcp 4>"$root/display" >/dev/null 2>"$root/xvfb.log" &
pids+=($!)
wait_for 10 test -s "$root/display"
export DISPLAY=":$(head -n1 "$root/display")"

# PulseAudio: a null output sink (its monitor records what was played) and a virtual
# microphone fed by playing into a second null sink. The shared-memory ring channel is off: a
# client that quits while its ring is being swapped aborts inside libpulse (srb_callback), which
# turned short-lived test processes into crashes now and then.
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
mkdir -p "$XDG_RUNTIME_DIR/pulse"
cat >"$root/pulse.pa" <<PA
load-module module-native-protocol-unix socket=$XDG_RUNTIME_DIR/pulse/native auth-anonymous=1 srbchannel=no
load-module module-null-sink sink_name=nalia_out sink_properties=device.description=NaliaOutput
load-module module-null-sink sink_name=nalia_mic_feed sink_properties=device.description=NaliaMicFeed
load-module module-remap-source source_name=nalia_mic master=nalia_mic_feed.monitor source_properties=device.description=NaliaMicrophone
set-default-sink nalia_out
set-default-source nalia_mic
PA
pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  --system=no -n -F "$root/pulse.pa" >"$root/pulse.log" 2>&1 &
pids+=($!)
wait_for 10 pactl info
# An idle null sink wakes up with its longest latency (about two seconds), which no real
# output device does; a stream of silence keeps it awake and quick.
pacat --playback --device=nalia_out --latency-msec=20 --raw --format=s16le --rate=8000 \
  --channels=1 </dev/zero >"$root/pacat.log" 2>&1 &
pids+=($!)

# Secret Service: a login keyring that is there, as the default one, before the daemon starts.
# It has no password, so the daemon keeps it as plain text and never locks it; a keyring made by
# unlocking at start sometimes never appeared on a busy machine.
mkdir -p "$XDG_DATA_HOME/keyrings"
printf '[keyring]\ndisplay-name=Login\nctime=0\nmtime=0\nlock-on-idle=false\nlock-after=false\n' \
  >"$XDG_DATA_HOME/keyrings/login.keyring"
printf 'login' >"$XDG_DATA_HOME/keyrings/default"
gnome-keyring-daemon --foreground --components=secrets >"$root/keyring.log" 2>&1 &
pids+=($!)
wait_for 10 dbus-send --session --dest=org.freedesktop.secrets --print-reply \
  /org/freedesktop/secrets org.freedesktop.DBus.Properties.Get \
  string:org.freedesktop.Secret.Service string:Collections
# One item stored and removed: the keyring answers before the first test asks.
wait_for 10 bash -c "printf warm-up | secret-tool store --label='test desktop' service nalia-test-desktop account warm-up"
secret-tool clear service nalia-test-desktop account warm-up

# A real MPRIS2 media player for the music tests: mpv, idle, playing into the null sink.
mpv --idle=yes --pause --no-config --no-terminal --no-video --ao=pulse --audio-device=pulse/nalia_out \
  --script=/etc/mpv/scripts/mpris.so --volume=100 >"$root/mpv.log" 2>&1 &
pids+=($!)
wait_for 10 dbus-send --session --dest=org.mpris.MediaPlayer2.mpv --print-reply \
  /org/mpris/MediaPlayer2 org.freedesktop.DBus.Properties.Get \
  string:org.mpris.MediaPlayer2.Player string:PlaybackStatus

export NALIA_TEST_DESKTOP="$root"
"$@"
