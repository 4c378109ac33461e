#!/usr/bin/env bash
# Screenshots of the gallery (tools/gallery/): every page in every theme, taken under Xvfb and
# saved as docs/screenshots/<page>-<theme>.png (or into OUTPUT_DIR). Extra arguments go to the
# gallery, e.g. --theme dark --page framework.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
output="${OUTPUT_DIR:-$root/docs/screenshots}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
# A private profile: the gallery never writes into the real one.
source "$root/bench/profile.sh"
make_profile "$work"
# With a compositor, as the windows are designed to look (see-through parts, the status panel
# without its background); scripts/desktop-screenshots.sh shows a desktop without one too.
env $(profile_env "$work") \
    xvfb-run -a -s "-screen 0 1920x1080x24" \
    bash -c 'xcompmgr & compositor=$!; sleep 1; "$0" "$@"; status=$?; kill $compositor; exit $status' \
    "$build/src/app/quillmaren-gallery" --output-dir "$output" "$@"
