#!/usr/bin/env bash
# The client as it really shows on a desktop: a fresh profile under Xvfb with openbox, once
# without and once with a compositor (xcompmgr), so that the status panel's translucency and
# opacity can be seen. Saves docs/screenshots/desktop-<plain|composited>.png (or into
# OUTPUT_DIR); then, over the same desktop, the breaks' fade cover and a status panel without
# its background, as desktop-<plain|composited>-<fade|statuspanel-borderless>.png.
# Last, the start with a gadget desk at rest at the sitting height, the standing height and
# between them, as sitstand-start-<700|1100|900>.png, and a start before the gadget desk
# links and after it links at the sitting height, as sitstand-start-<before|after>-link.png:
# the sit-stand black-box test's own runs (simulated gadget, test service, its desktop),
# each shot before the client quits.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
output="${OUTPUT_DIR:-$root/docs/screenshots}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
source "$root/bench/profile.sh"
mkdir -p "$output"

shoot() {
    local mode="$1" display=":$((90 + RANDOM % 100))" pids=()
    make_profile "$work/$mode"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
    sleep 1
    DISPLAY="$display" openbox >/dev/null 2>&1 & pids+=($!)
    if [ "$mode" = composited ]; then
        DISPLAY="$display" xcompmgr >/dev/null 2>&1 & pids+=($!)
    fi
    sleep 1
    local environment
    environment="$(profile_env "$work/$mode") DISPLAY=$display QT_QPA_PLATFORM=xcb"
    env $environment "$build/src/app/quillmaren" >/dev/null 2>&1 &
    local client=$!
    sleep 6   # start-up, the panel's first evaluation and its settling
    env $environment "$build/src/app/quillmaren-gallery" --screen "$output/desktop-$mode.png"
    # The gallery in a profile of its own: it writes the settings of what it shows.
    make_profile "$work/$mode-gallery"
    local over
    for over in fade statuspanel-borderless@330,560; do
        env $(profile_env "$work/$mode-gallery") DISPLAY="$display" QT_QPA_PLATFORM=xcb \
            "$build/src/app/quillmaren-gallery" --over "$over" --screen "$output/desktop-$mode-${over%@*}.png"
    done
    env $environment "$build/src/app/quillmaren" -quit >/dev/null 2>&1 || true
    wait "$client" || true
    kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
}

shoot plain
shoot composited

QT_QPA_PLATFORM=offscreen QM_SCREENSHOT_DIR="$output" \
    "$build/tests/app/tst_quillmarenSitStand" startWithDeskAtRest deskLinksAfterTheStart >/dev/null
