#!/usr/bin/env bash
# A scripted session in a real window (on its own virtual display), with one real mouse click
# in it, is recorded with --record; the recording, played headless from an empty data folder,
# reaches the same node tree and the same settings. Skipped (77) only when Xvfb is missing.
set -euo pipefail
quillmark="$1" fixtures="$2" work="$3"
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (tools/install-deps installs it)"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work" && cd "$work"

exec 3> display.txt
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >xvfb.log 2>&1 &
xvfb=$!
game=""
trap 'kill $xvfb ${game:+$game} 2>/dev/null || true' EXIT
exec 3>&-
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
display=":$(cat display.txt)"

# The display's own libraries (D-Bus, the GL driver) keep a little memory to the end, which a
# leak-checking build would count against us; everything else is still checked, and the
# headless replay below is checked for leaks as every other run.
env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$quillmark" --data-dir window-data --lang en --endpoint "$fixtures/endpoint" \
  --record session.qms --script "$fixtures/record-session.qms" &
game=$!

# Once the script's own touches are done (its last finger lifted), a click with the real mouse
# near the window's bottom-left corner, where nothing answers it: it must be in the recording
# all the same. Clicking any earlier could land on the script's own finger on a busy machine.
clicked=no
if command -v xdotool >/dev/null; then
  for _ in $(seq 600); do grep -q '^up 1 120.125 110$' session.qms 2>/dev/null && break; sleep 0.1; done
  window=$(DISPLAY="$display" timeout 10 xdotool search --sync --pid "$game" | tail -1)
  height=$(DISPLAY="$display" xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x//p')
  DISPLAY="$display" xdotool mousemove --window "$window" 8 $((height - 8)) click 1
  clicked=yes
else
  echo "note: xdotool is not installed, so the session has no real click"
fi
wait "$game"
game=""

grep -q '^lang en$' session.qms
grep -q '^seed [0-9]*$' session.qms
grep -q '^down 1 101.5 99.25$' session.qms
grep -q '^host interstitial close$' session.qms
grep -q '^host confirm yes$' session.qms
grep -q '^host video failed$' session.qms
if [ "$clicked" = yes ]; then
  # 8 pixels in from the corner: some 10 design units from the bottom-left.
  click=$(sed -n '/^host video failed$/,$p' session.qms |
    awk '$1 == "down" && $3 < 40 && $4 < 40 { print; exit }')
  echo "the real click: ${click:-none}"
  [ -n "$click" ]
fi

# The tester's file as it would be attached to a report, plus a dump at its end.
cp session.qms replay.qms && echo "dump replay-dump.json" >> replay.qms
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$quillmark" --headless --data-dir replay-data --endpoint "$fixtures/endpoint" \
  --script replay.qms

cmp window-dump.json replay-dump.json
cmp window-data/settings.json replay-data/settings.json
echo "the recorded window session replays headless to the same screen and settings"
