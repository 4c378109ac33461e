#!/bin/sh
# Makes the clip the video player tests play: one second of a generated test pattern,
# 64 x 48 at 10 frames per second, Theora in Ogg (decoded by GStreamer's base plugins).
set -eu
out="$1"
if ! command -v gst-launch-1.0 >/dev/null 2>&1; then
    echo "make-test-clip: gst-launch-1.0 not found (Debian package gstreamer1.0-tools)" >&2
    exit 1
fi
gst-launch-1.0 -q videotestsrc num-buffers=10 pattern=smpte \
    ! video/x-raw,width=64,height=48,framerate=10/1 \
    ! theoraenc ! oggmux ! filesink location="$out"
