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
# A private profile: the gallery never writes into the real one, nor plays into its sound server.
work="$(mktemp -d "${TMPDIR:-/tmp}/quillmaren-gallery-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" && mkdir -m 0700 "$work/run"
env HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run" PULSE_SERVER="unix:$work/run/no-server" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus" \
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/src/app/quillmaren-gallery" --output-dir "$output" "$@"
