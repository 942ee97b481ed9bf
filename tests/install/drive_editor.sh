# Shared by the install tests (sourced): the installed editor as a user meets it. Needs Xvfb
# and xdotool; uses the caller's fail() and leaves xvfb_pid and editor_pid for its EXIT trap.
#
#   start_display WORK            a virtual display of its own (sets DISPLAY)
#   drive_installed_editor WORK ELSEWHERE SEARCH_PATH
#       types `ixoed demo.ixo` in ELSEWHERE with only SEARCH_PATH (and a stand-in xdg-open that
#       comes first) as PATH; checks the caption, opens Help by the keyboard, runs the program
#       with the Run button and checks the page the stand-in browser was given; then ends the
#       editor. Screenshots (import) land in WORK.

start_display() {
  local work=$1
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# Types `ixoed demo.ixo` in ELSEWHERE with only SEARCH_PATH (after the stand-in xdg-open of
# WORK/stubs) as PATH and the test's own home and display; sets editor_pid.
launch_installed_editor() {
  local work=$1 elsewhere=$2 search=$3
  (cd "$elsewhere" && exec env -i HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" \
     XDG_DATA_HOME="$XDG_DATA_HOME" XDG_CACHE_HOME="$XDG_CACHE_HOME" \
     XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" XDG_CONFIG_DIRS="${XDG_CONFIG_DIRS:-/etc/xdg}" \
     DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 \
     PATH="$work/stubs:$search" ixoed demo.ixo) > "$work/editor.log" 2>&1 &
  editor_pid=$!
}

drive_installed_editor() {
  local work=$1 elsewhere=$2 search=$3 stubs=$1/stubs main
  mkdir -p "$stubs" "$elsewhere"
  rm -f "$work/opened.log"
  printf 'print("installed")\r\n' > "$elsewhere/demo.ixo"
  cat > "$stubs/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$@" >> "$work/opened.log"
STUB
  chmod +x "$stubs/xdg-open"

  launch_installed_editor "$work" "$elsewhere" "$search"

  # The caption names the file: it was opened from the folder the command was typed in.
  main=$(timeout 30 xdotool search --sync --onlyvisible --name '^ixoed : \[demo\.ixo\]$' | head -n1) \
    || { shot "$work" failed-start; fail "no editor window with demo.ixo: $(cat "$work/editor.log")"; }

  # Help | Help/about ixoed editor... through the keyboard: Alt+T opens Tools, Right moves to Help.
  xdotool mousemove --window "$main" 300 300 windowfocus --sync "$main"
  xdotool key --delay 150 alt+t Right Return
  timeout 20 xdotool search --sync --onlyvisible --name '^Editor Help$' >/dev/null \
    || { shot "$work" failed-help; fail "Help did not open the help window: $(cat "$work/editor.log")"; }
  shot "$work" help

  # Run: the button at the left of the tool bar, under the menu bar.
  xdotool mousemove --window "$main" 40 34 click 1
  for _ in $(seq 150); do [[ -s "$work/opened.log" ]] && break; sleep 0.1; done
  shot "$work" run
  [[ -s "$work/opened.log" ]] || fail "the page was not opened: $(cat "$work/editor.log")"
  grep -q 'ixorunpage\.htm$' "$work/opened.log" || fail "opened: $(cat "$work/opened.log")"
  grep -q 'print("installed")' "$elsewhere/ixorunpage.htm" || fail "the page holds no program"
  grep -q 'IXO run page (sample)' "$elsewhere/ixorunpage.htm" || fail "the page is not the sample's"

  kill "$editor_pid"; wait "$editor_pid" 2>/dev/null || true; editor_pid=""
}

shot() { command -v import >/dev/null && import -window root "$1/$2.png" || true; }
