#!/usr/bin/env bash
# A scripted session in a real window (on its own virtual display) is recorded with --record;
# the recording, played headless from an empty data folder, reaches the same node tree and the
# same settings. Skipped (77) only when Xvfb is not installed.
set -euo pipefail
quillmark="$1" fixture="$2" work="$3"
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (tools/install-deps installs it)"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work" && cd "$work"

exec 3> display.txt
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >xvfb.log 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
exec 3>&-
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
display=":$(cat display.txt)"

env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy \
  "$quillmark" --data-dir window-data --lang en --record session.qms --script "$fixture"
grep -q '^lang en$' session.qms
grep -q '^seed [0-9]*$' session.qms
grep -q '^down 1 101.5 99.25$' session.qms

# The tester's file as it would be attached to a report, plus a dump at its end.
cp session.qms replay.qms && echo "dump replay-dump.json" >> replay.qms
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$quillmark" --headless --data-dir replay-data --script replay.qms

cmp window-dump.json replay-dump.json
cmp window-data/settings.json replay-data/settings.json
echo "the recorded window session replays headless to the same screen and settings"
