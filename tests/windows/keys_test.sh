#!/usr/bin/env bash
# Every character of a European keyboard reaches the Windows editor's pane under wine, typed
# as a person types it: the display in the de, fr, es and pl layouts (setxkbmap, on a server
# that keeps its keymap), AltGr held while the key is pressed (the key of the third level and
# the right Alt key), dead keys by their keycodes (xdotool type would remap a spare key to
# the character and prove nothing). The bytes the editor saves are compared with the ones
# expected and with what wine's notepad saves for the same keys.
#
#   keys_test.sh ZIP SHOTS-FOLDER
set -euo pipefail
zip=$1 shots=$2
[[ -f $zip ]] || { echo "no $zip: scripts/build-windows makes it" >&2; exit 1; }
for tool in wine Xvfb xdotool setxkbmap import; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

source "$(dirname "$0")/wine_session.sh"
begin_wine_session "$shots" keys-failure 1280x900 -noreset
export WINEDLLOVERRIDES="mscoree=;mshtml="
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
editor=$work/unpacked/ixoed/ixoed.exe
wine wineboot --init >/dev/null 2>&1
wineserver -w

# Types the keys into the program ($1: ixoed or notepad) started on an empty file, saves
# with Ctrl+S and prints the bytes saved in hex. A key is "g:KEY" (AltGr, the third-level
# key, held), "r:KEY" (the right Alt key held), "k:KEY" (a key or a keycode).
typed_bytes() {
  local program=$1 file title id X Y WIDTH HEIGHT SCREEN WINDOW
  shift
  rm -rf "$work/keys"
  mkdir -p "$work/keys"
  if [[ $program == ixoed ]]; then
    file=p.ixo title='ixoed : [p.ixo]'
    : > "$work/keys/$file"
    (cd "$work/keys" && wine explorer /desktop=keys,1100x800 "$editor" "$file" >/dev/null 2>&1 &)
  else
    file=n.txt title='n.txt - Notepad'
    : > "$work/keys/$file"
    (cd "$work/keys" && wine explorer /desktop=keys,1100x800 notepad "$file" >/dev/null 2>&1 &)
  fi
  for ((i = 0; i < 300; i++)); do
    id=$(xdotool search --name "^$(printf '%s' "$title" | sed 's/[][\.*^$]/\\&/g')\$" 2>/dev/null | head -1) || true
    [[ -n $id ]] && break
    sleep 0.2
  done
  [[ -n $id ]] || fail "no window \"$title\""
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove $((X + 300)) $((Y + 200)) click 1
  sleep 1
  local a
  for a in "$@"; do
    case $a in
      g:*) xdotool keydown ISO_Level3_Shift; sleep 0.15; xdotool key "${a#g:}"; sleep 0.05
           xdotool keyup ISO_Level3_Shift ;;
      r:*) xdotool keydown 108; sleep 0.15; xdotool key "${a#r:}"; sleep 0.05; xdotool keyup 108 ;;
      k:*) xdotool key "${a#k:}" ;;
    esac
    sleep 0.15
  done
  xdotool key ctrl+s
  sleep 2
  import -window root "$shots/keys-$program-$layout.png" 2>/dev/null || true
  wineserver -k || true
  sleep 1
  od -An -tx1 "$work/keys/$file" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# Per layout: the keys, then the bytes expected (Windows-1252). "´" then a blank gives "'"
# under wine, as in X's compose tables (Windows gives "´"): notepad agrees.
check_layout() {
  layout=$1 expected=$2
  shift 2
  setxkbmap -rules evdev -model pc105 -layout "$layout"
  local ours theirs
  ours=$(typed_bytes ixoed "$@")
  theirs=$(typed_bytes notepad "$@")
  echo "    $layout: ixoed $ours; notepad $theirs"
  [[ $ours == "$expected" ]] || fail "$layout: the editor saved $ours, not $expected"
  [[ $ours == "$theirs" ]] || fail "$layout: the editor saved $ours, wine's notepad $theirs"
}

step "de: { [ ] } \\ @ € ~ | with AltGr and with the right Alt key, é à ô ´ by dead keys, Ü Ö Ä"
check_layout de "78 7b 5b 5d 7d 5c 40 80 7e 7c 7b 7d e9 e0 f4 27 dc d6 c4 58" \
  k:x g:7 g:8 g:9 g:0 g:ssharp g:q g:e g:plus g:less r:7 r:0 \
  k:21 k:e k:shift+21 k:a k:49 k:o k:21 k:space \
  k:shift+udiaeresis k:shift+odiaeresis k:shift+adiaeresis k:shift+x
step "fr: { [ | \\ @ ] } € with AltGr, ê ü ^ by dead keys"
check_layout fr "7b 5b 7c 5c 40 5d 7d 80 ea fc 5e" \
  g:13 g:14 g:15 g:17 g:19 g:20 g:21 g:e k:34 k:e k:shift+34 k:u k:34 k:space
step "es: | @ # € [ ] { } \\ with AltGr, á è ü by dead keys"
check_layout es "7c 40 23 80 5b 5d 7b 7d 5c e1 e8 fc" \
  g:10 g:11 g:12 g:e g:34 g:35 g:48 g:51 g:49 k:48 k:a k:34 k:e k:shift+48 k:u
step "pl: ó with AltGr, { [ ] } \\ @ ~ where the US layout has them"
check_layout pl "f3 7b 5b 5d 7d 5c 40 7e" \
  g:o k:shift+bracketleft k:bracketleft k:bracketright k:shift+bracketright k:backslash \
  k:shift+2 k:shift+grave
step "pl: ą ę ł, which Windows-1252 lacks, become ? (notepad would ask to save as Unicode)"
layout=pl
ours=$(typed_bytes ixoed g:a g:e g:l k:x)
[[ $ours == "3f 3f 3f 78" ]] || fail "pl: the editor saved $ours for ą ę ł x"
echo "PASS"
