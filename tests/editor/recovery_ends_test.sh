#!/usr/bin/env bash
# The recovery copy as a person meets it, with real keys on a virtual display: text typed at
# a steady rate, the editor ended by kill -9 at a random moment, SIGTERM, SIGHUP or its display
# killed; then a new start, Yes to the question, and Save. The saved file must hold the text
# typed up to about a second before a kill -9, and all of it for the other ends. Then two
# editors at once, on the same program and on another.
#   recovery_ends_test.sh IXOED WORK
set -uo pipefail
ixoed=$1 work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool"; exit 77; }

xvfb_pid='' editors=()
cleanup() {
  for p in "${editors[@]}"; do kill -9 "$p" 2>/dev/null; done
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

rm -rf "$work" && mkdir -p "$work"
export XDG_STATE_HOME=$work/state
recovery=$XDG_STATE_HOME/ixoed/recovery

start_display() {
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
}

stop_display() {
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=''
}

# Starts the editor in WORK with ARGS; sets editor and window (its main window).
start_editor() {
  (cd "$work" && exec "$ixoed" "$@") >> "$work/editor.log" 2>&1 &
  editor=$!
  editors+=("$editor")
  window=''
  for _ in $(seq 200); do
    window=$(xdotool search --all --onlyvisible --pid "$editor" --name '^ixoed' 2>/dev/null | head -n1)
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || fail "no editor window: $(tail -5 "$work/editor.log")"
}

now() { date +%s.%N; }

# Types TEXT a character at a time, about 12 a second, into the focused window; appends each
# character and the time it was sent to WORK/typed.
type_steadily() {
  local text=$1 i
  : > "$work/typed"
  for ((i = 0; i < ${#text}; i++)); do
    xdotool type --delay 0 "${text:i:1}"
    printf '%s %s\n' "$(now)" "${text:i:1}" >> "$work/typed"
    sleep 0.07
  done
}

# The characters typed before time T.
typed_before() {
  awk -v t="$1" '$1 < t { printf "%s", $2 }' "$work/typed"
}

original=$'class A {\r\n}\r\n'
text=abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ

for end in kill9 term hup display; do
  rm -rf "$XDG_STATE_HOME"
  printf '%s' "$original" > "$work/prog.ixo"
  start_display
  start_editor prog.ixo
  xdotool windowfocus --sync "$window" key ctrl+End
  if [[ $end == kill9 ]]; then
    # At a random moment while the keys still come.
    type_steadily "$text" &
    typist=$!
    sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 2 + r / 32768 * 2 }')"
    ended=$(now)
    kill -9 "$editor"
    wait "$typist"
  else
    type_steadily "${text:0:30}"
    sleep 0.05
    ended=$(now)
    case $end in
      term) kill -TERM "$editor" ;;
      hup) kill -HUP "$editor" ;;
      display) kill -9 "$xvfb_pid" ;;
    esac
  fi
  wait "$editor" 2>/dev/null
  [[ $end == display ]] && { wait "$xvfb_pid" 2>/dev/null; xvfb_pid=''; }
  [[ -n $xvfb_pid ]] && stop_display
  [[ $(ls "$recovery" | grep -c '\.recovery$') == 1 ]] || fail "$end: no copy: $(ls -la "$recovery")"

  # The next start asks; Enter answers Yes; Ctrl+S saves what came back.
  start_display
  start_editor
  timeout 20 xdotool search --all --sync --onlyvisible --pid "$editor" --name '^Confirm$' >/dev/null \
    || fail "$end: no question at the start"
  sleep 0.3
  xdotool key Return
  sleep 0.5
  # Without a window manager the main window gets the keyboard back only when given it.
  xdotool windowfocus --sync "$window"
  sleep 0.3
  xdotool key ctrl+s
  for _ in $(seq 50); do [[ -z $(ls "$recovery") ]] && break; sleep 0.1; done
  saved=$(cat "$work/prog.ixo"; echo .)
  saved=${saved%.}
  got=${saved#"$original"}
  [[ $saved == "$original$got" ]] || fail "$end: the saved file lost its first lines: $saved"
  if [[ $end == kill9 ]]; then
    must=$(typed_before "$(awk -v t="$ended" 'BEGIN { printf "%.3f", t - 1.2 }')")
    all=$(typed_before "$ended")
    [[ $all == "$got"* ]] || fail "kill -9: restored '$got' is not what was typed: '$all'"
    [[ $got == "$must"* ]] || fail "kill -9: restored '$got' lacks what was typed a second before the kill: '$must'"
    echo "kill -9: typed '$all' by the kill, restored '$got'"
  else
    [[ $got == "$(typed_before "$ended")" ]] || fail "$end: restored '$got', typed '$(typed_before "$ended")'"
    echo "$end: restored all of '$got'"
  fi
  # Saved: no copy is left, neither the old editor's nor this one's.
  [[ -z $(ls "$recovery") ]] || fail "$end: copies left after the save: $(ls "$recovery")"
  kill "$editor"; wait "$editor" 2>/dev/null
  stop_display
done

# Two editors on the same program and one on another each keep their own copy.
rm -rf "$XDG_STATE_HOME"
printf '%s' "$original" > "$work/prog.ixo"
printf '%s' "$original" > "$work/other.ixo"
start_display
declare -A wrote
for name in first:prog.ixo second:prog.ixo third:other.ixo; do
  start_editor "${name#*:}"
  xdotool windowfocus --sync "$window" key ctrl+End
  xdotool type --delay 50 "${name%%:*}"
  wrote[${name%%:*}]=$editor
done
sleep 2
for p in "${wrote[@]}"; do kill -9 "$p"; wait "$p" 2>/dev/null; done
for word in first second third; do
  copy=$recovery/$(ls "$recovery" | grep "^ixoed-${wrote[$word]}-")
  grep -q "^$word\$" "$copy" || fail "the copy of the editor that typed '$word' does not hold it: $(cat "$copy")"
done
[[ $(ls "$recovery" | wc -l) == 3 ]] || fail "not three copies: $(ls "$recovery")"
echo "three editors, three copies"
