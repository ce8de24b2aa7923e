#!/usr/bin/env bash
# install_test.sh CMAKE BUILD_DIR: installs the build into a temporary prefix (with a space in
# its name) and runs the installed programs from a folder outside the source and build trees.
set -euo pipefail
cmake=$1
build=$2
scratch=$(mktemp -d /tmp/quorrel-install-test.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/the prefix"
fail() { echo "install_test: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" || {
  cat "$scratch/install.log"; fail "cmake --install failed"; }
for f in bin/quorrel bin/quorrel-sim share/quorrel/res/stageinfo/stage4_info.plist \
    share/quorrel/res/fonts share/applications/quorrel.desktop \
    share/icons/hicolor/256x256/apps/quorrel.png; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
grep -qx 'Exec=quorrel' "$prefix/share/applications/quorrel.desktop" || fail "desktop entry runs no quorrel"
grep -qx 'Icon=quorrel' "$prefix/share/applications/quorrel.desktop" || fail "desktop entry names no icon"

# Nowhere near a res/ folder: only the prefix can supply the resources.
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"

sim=$("$prefix/bin/quorrel-sim" par --stage 4 2>&1) || fail "installed quorrel-sim failed: $sim"
grep -q "RTP" <<<"$sim" || fail "installed quorrel-sim printed no RTP: $sim"

# Machine 4, one spin with the space bar, a screenshot of the reels at rest.
script=$'wait 1\nstate\nkey 10\nwait 0.3\nstate\nwait 10\nscreenshot shot.png\nlog\n'
out=$("$prefix/bin/quorrel" --headless --stage 4 --script - --data-dir "$scratch/data" \
  <<<"$script" 2>&1) || fail "installed quorrel failed: $out"
grep -q '"screen": "BaseStage"' <<<"$out" || fail "no machine on screen: $out"
grep -q '"spinning": true' <<<"$out" || fail "the space bar did not spin: $out"
if grep -E 'not found in the search paths|cannot read' <<<"$out"; then
  fail "the installed game misses resources"
fi
[ -s shot.png ] || fail "no screenshot written"
# A frame of real pictures is far larger than a flat one.
[ "$(stat -c %s shot.png)" -gt 20000 ] || fail "the screenshot looks empty"
[ -d "$scratch/data" ] || fail "the data folder asked for was not used"
[ ! -e "$HOME" ] || [ -z "$(find "$HOME" -type f)" ] || fail "files written to HOME: $(find "$HOME" -type f)"
echo "install_test: the installed game and simulator run from $prefix"
