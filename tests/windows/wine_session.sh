# Shared by the tests of the Windows programs under wine (sourced):
#
#   begin_wine_session SHOTS FAILURE-SHOT WIDTHxHEIGHT [XVFB-OPTION...]
#
# makes a work folder $work (removed at exit, with every wine prefix in it ended and the
# display stopped), a home and XDG folders of its own, the prefix $work/prefix (WINEPREFIX,
# made when first used), the locale wine takes its code pages from (Windows-1252 and OEM 437,
# whatever this machine's; names on the disk are UTF-8), and a display of its own of that
# size. fail leaves a screenshot SHOTS/FAILURE-SHOT.png and ends the test.

begin_wine_session() {
  shots=$1 failure_shot=$2 size=$3
  shift 3
  work=$(mktemp -d)
  display_pid=""
  trap end_wine_session EXIT
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
  export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$shots"
  chmod 700 "$XDG_RUNTIME_DIR"
  export WINEPREFIX=$work/prefix WINEDEBUG=-all LC_ALL=C.UTF-8
  # The display number is the one Xvfb picks.
  exec 3< <(Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp "$@" 2>/dev/null & echo "pid $!")
  read -r _ display_pid <&3
  read -r display_number <&3 || fail "Xvfb did not start"
  export DISPLAY=:$display_number
}

end_wine_session() {
  local prefix
  for prefix in "$work"/prefix*; do WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; done
  [[ -z $display_pid ]] || kill "$display_pid" 2>/dev/null || true
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/$failure_shot.png" 2>/dev/null || true
  exit 1
}
step() { echo "--- $(date +%T) $*"; }
# The X window of the wine window whose caption is exactly $1, waiting up to $2 seconds. Asked
# again and again rather than with xdotool's --sync, which ends on the X error a window that
# vanishes during the search gives.
window_of() {
  local name=$1 limit=${2:-60} id
  for ((i = 0; i <= limit * 5; i++)); do
    # The system's file dialog has an unmapped window of the same caption beside it.
    for id in $(xdotool search --name "^$(printf '%s' "$name" | sed 's/[][\.*^$]/\\&/g')\$" \
                  2>/dev/null || true); do
      if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        echo "$id"; return 0
      fi
    done
    sleep 0.2
  done
  return 1
}
# The wine path of a file here: wine's Z: drive is the root.
winpath() { local p; p=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); echo "Z:${p//\//\\}"; }
