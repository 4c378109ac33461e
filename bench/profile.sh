# Sourced by the benchmark scripts: private profiles, so that no benchmark touches the real one.
# $work is a folder of the script's own, removed when it ends; make_profile DIR makes a profile;
# profile_env DIR prints the variables that point the client at it.
work="$(mktemp -d "${TMPDIR:-/tmp}/quillmaren-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# An unreachable bus keeps D-Bus users from waiting for a desktop session.
profile_env() {
    local p="$1"
    echo "HOME=$p/home XDG_DATA_HOME=$p/home/.local/share XDG_CONFIG_HOME=$p/home/.config" \
         "XDG_CACHE_HOME=$p/home/.cache XDG_STATE_HOME=$p/home/.local/state XDG_RUNTIME_DIR=$p/run" \
         "TMPDIR=$p/tmp DBUS_SESSION_BUS_ADDRESS=unix:path=$p/no-bus"
}
make_profile() {
    rm -rf "$1" && mkdir -p "$1/home" "$1/tmp" && mkdir -m 0700 "$1/run"
}
