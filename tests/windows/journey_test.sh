#!/usr/bin/env bash
# The Windows editor as a user meets it: the archive unpacked into a new folder, a new wine
# prefix with wine's own fonts only (no Courier New, no Microsoft Sans Serif; MS Sans Serif a
# bitmap face), a virtual display, and only keys and clicks. Start with a program: Run by F9
# and by the button, the three tool windows and both viewers, Print without a printer, Find,
# Replace and Save. Then, the unpacked folder moved, start without one: Open and Save As in the
# system's dialog byte for byte, Configure. Run from a folder of over 260 characters and from
# one named with "€"; a start whose per-user folder cannot be made. Then, in a prefix at
# 144 DPI (150 %), the windows within the screen and the glyphs drawn again.
#
#   journey_test.sh ZIP WINDOWS-SDK-SCRIPT SHOTS-FOLDER PLANTED-SPLICE-EXE
#
# Screenshots at 96 and 144 DPI of the main window, a message box, the Open dialog, the Find
# dialog and a tool window (and of the Help viewer and the per-user folder's message) are left
# in SHOTS-FOLDER for a person to look at.
set -euo pipefail
zip=$1 sdk_script=$2 shots=$3 planted_exe=$4
[[ -f $zip ]] || { echo "no $zip: scripts/build-windows makes it" >&2; exit 1; }
for tool in wine Xvfb xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

source "$(dirname "$0")/wine_session.sh"
begin_wine_session "$shots" failure 1280x900
# No .NET in the prefix; the HTML engine's registration stays, since it gives .htm files their
# association with wine's browser launcher.
export WINEDLLOVERRIDES="mscoree="

# A window shown: a moment more for it to take the keyboard focus.
wait_window() { window_of "$1" "${2:-60}" >/dev/null || fail "no window \"$1\""; sleep 0.5; }
wait_closed() {
  for ((i = 0; i < 150; i++)); do
    window_of "$1" 0 >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "window \"$1\" stays open"
}
# Every wine program of the prefix ended (the editor closed), within a minute.
wine_ended() { timeout 60 wineserver -w || fail "wine's programs did not end"; }
wait_file() {
  for ((i = 0; i < 300; i++)); do [[ -s $1 ]] && return 0; sleep 0.2; done
  fail "no file $1"
}
# Keys go to the wine desktop window, where wine hands them to the active window.
key() { xdotool key --delay 80 "$@"; sleep 0.4; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.3; }
# A click at x,y inside the window captioned $1 (its frame included).
click_in() {
  local id x y
  id=$(window_of "$1" 10) || fail "no window \"$1\" to click"
  x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
  sleep 0.4
}
shot() { sleep 1; import -window root "$shots/$1.png"; }
# The frame of the window captioned $1 as "x y width height" on the X screen.
frame_of() {
  local id
  id=$(window_of "$1" 10) || fail "no window \"$1\""
  xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                            /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
# The dark pixels of the window captioned $1 as drawn now: the ink of its text. A glyph the
# font does not draw adds none.
ink_of() {
  local x y w h
  read -r x y w h < <(frame_of "$1")
  sleep 0.5
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/ink.png"
  convert "$work/ink.png" -colorspace Gray -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:
}
# The glyphs that a bitmap face left out at 96 DPI ("No  XO program" for "No IXO program !"),
# typed into the focused text field of the window captioned $1, must add their ink: at least
# 3 dark pixels each at 96 DPI, more at a larger scale. $2 says what is typed into.
glyphs_drawn() {
  local before after glyphs='IIII!!!!IIII!!!!'
  before=$(ink_of "$1")
  type_text "$glyphs"
  after=$(ink_of "$1")
  ((after - before >= ${#glyphs} * 3 * dpi / 96)) ||
    fail "the glyphs of \"$glyphs\" typed into $2 are not drawn (ink $before, then $after)"
  echo "    $2: \"$glyphs\" adds $((after - before)) dark pixels"
}
# The window captioned $1 lies within the screen that wine gives it (the virtual desktop
# captioned $desktop, or the whole X screen where that is empty), title bar included.
within_screen() {
  local x y w h dx dy dw dh
  read -r x y w h < <(frame_of "$1")
  if [[ -n $desktop ]]; then
    read -r dx dy dw dh < <(frame_of "$desktop")
  else
    dx=0 dy=0
    read -r dw dh < <(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
  fi
  # Windows 10 and later draw no side and bottom borders (the resize borders are invisible,
  # and Qt places the visible frame), where wine draws them: those may lie off the screen by
  # a border's width. The title bar never does.
  local border=$((8 * dpi / 96))
  ((x >= dx - border && y >= dy && x + w <= dx + dw + border && y + h <= dy + dh + border)) ||
    fail "\"$1\" at $x,$y ${w}x$h is not within the screen $dx,$dy ${dw}x$dh"
  echo "    \"$1\": ${w}x$h at $((x - dx)),$((y - dy)) on ${dw}x$dh"
}
# Opens each tool window by the Tools menu (opened by its access key, it shows its first
# entry chosen), runs "$1 CAPTION" while it is open, and closes it by Escape.
with_each_tool_window() {
  local entry title
  for entry in "Lines Containing:Return" "Brackets Check:Down Return" \
               "Cross-Reference:Down Down Return"; do
    title=${entry%%:*}
    key alt+t
    # shellcheck disable=SC2086
    key ${entry#*:}
    wait_window "$title"
    "$1" "$title"
    key Escape
    wait_closed "$title"
  done
}
# A file dialog: the full name typed into its name field, then Enter.
choose_file() {
  wait_window "$1"
  sleep 1
  # The name field may hold the name chosen last time: typed over (wine's field takes no
  # Ctrl+A).
  key End shift+Home
  type_text "$2"
  key Return
  wait_closed "$1"
}

step "unpack the archive and make a new prefix"
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
editor=$work/unpacked/ixoed/ixoed.exe
[[ -f $editor && -f $work/unpacked/ixoed/splice.exe ]] || fail "the archive holds no ixoed\\ixoed.exe and splice.exe"
# A prefix with wine's own fonts only, at the given DPI: the fonts a user of a fresh system
# may have, and MS Sans Serif a bitmap face. Marlett (wine's own too) draws the style's marks.
make_prefix() {
  export WINEPREFIX=$1
  wine wineboot --init >/dev/null 2>&1
  if [[ -f /usr/share/wine/fonts/marlett.ttf ]]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
  wineserver -w
}
dpi=96
make_prefix "$work/prefix" $dpi
appdata=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)
# The virtual desktop's own window: the screen the editor's windows must fit in.
desktop="ixoed - Wine desktop"
# A stand-in for the system's browser: wine's browser launcher hands a page to the first
# program of this list that it finds on PATH.
mkdir -p "$work/bin"
cat > "$work/bin/ixoed-test-browser" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >> "$work/browser.log"
EOF
chmod +x "$work/bin/ixoed-test-browser"
export PATH=$work/bin:$PATH
wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d ixoed-test-browser /f >/dev/null 2>&1

# Programs in each of the three line-break styles, with the bytes 0x80 to 0xFF. A file keeps
# its style when it is saved. The first start's program lies in a folder whose name is not
# ASCII, as a student's often is.
first=$work/Élève
mkdir -p "$work/progs" "$first"
high=$(for ((b = 0x80; b <= 0xff; b++)); do printf '\\x%02x' $b; done)
program_in() {
  local eol=$1
  printf "class Hello {${eol}  // line two${eol}  int x = (1 + 2);${eol}caf\\xe9 ${high}${eol}}${eol}"
}
program=$first/prog.ixo
program_in '\r\n' > "$program"
program_in '\r\n' > "$work/progs/prog.ixo"
program_in '\n' > "$work/progs/lf.ixo"
program_in '\r' > "$work/progs/cr.ixo"
cp "$program" "$work/original.ixo"

step "ixoed.exe prog.ixo in the program's folder: the per-user folder is made"
(cd "$first" && wine explorer /desktop=ixoed,1200x850 "$editor" prog.ixo >"$work/wine.log" 2>&1 &)
wait_window "ixoed : [prog.ixo]" 120
for doc in helpfile.rtf aboutfile.rtf ixoed.ini; do
  [[ -f $appdata/ixoed/$doc ]] || fail "%APPDATA%\\ixoed has no $doc"
done
sample=$(winpath "$work/unpacked/ixoed/empty-page.htm")
[[ $(cat "$appdata/ixoed/ixoed.ini") == "$sample"$'\r' ]] ||
  fail "ixoed.ini names $(cat "$appdata/ixoed/ixoed.ini"), not the sample page $sample"
[[ ! -e $first/C ]] || fail "a folder C was made beside the program"
shot main

step "Run by F9: runixo.bat, splice through wine's cmd, the page"
click_in "ixoed : [prog.ixo]" 400 300
key F9
wait_file "$first/ixorunpage.htm"
page=$(winpath "$first/ixorunpage.htm")
# cmd reads a batch file in the OEM code page: 437 under the C locale.
expected_batch=$(printf 'splice "%s" "%s" "%s"\r\n"%s"\r\n.' "$sample" "$(winpath "$program")" \
                   "$page" "$page" | iconv -f UTF-8 -t CP437)
[[ $(cat "$first/runixo.bat"; echo .) == "$expected_batch" ]] ||
  fail "runixo.bat: $(cat -A "$first/runixo.bat")"
grep -q 'int x = (1 + 2);' "$first/ixorunpage.htm" || fail "the page does not hold the program"

step "Run by the button"
rm "$first/ixorunpage.htm"
sleep 2
click_in "ixoed : [prog.ixo]" 43 58
wait_file "$first/ixorunpage.htm"
# Line 2 of the batch has the interpreter open the page by its file association. Wine's cmd
# does not open documents named as commands; the association it would use is this prefix's,
# which hands the page to the stand-in.
wine cmd /c start "" "$page" >"$work/start.log" 2>&1 || true
for ((i = 0; i < 100; i++)); do [[ -s $work/browser.log ]] && break; sleep 0.2; done
grep -q "ixorunpage.htm" "$work/browser.log" 2>/dev/null ||
  { cat "$work/start.log"; fail "the page never reached the browser"; }

step "a splice.exe, .bat or .cmd in the program's folder is never run"
# Each leaves a mark beside the page it is given, and no page; the run must take the
# installation's splice.
for kind in exe bat cmd; do
  case $kind in
    exe) cp "$planted_exe" "$first/splice.exe" ;;
    *) printf '@echo ran> "%%~3.planted"\r\n' > "$first/splice.$kind" ;;
  esac
  rm -f "$first/ixorunpage.htm"
  sleep 2
  click_in "ixoed : [prog.ixo]" 400 300
  key F9
  wait_file "$first/ixorunpage.htm"
  [[ ! -e $first/ixorunpage.htm.planted ]] || fail "the planted splice.$kind was run"
  grep -q 'int x = (1 + 2);' "$first/ixorunpage.htm" || fail "no page from the real splice ($kind planted)"
  rm "$first/splice.$kind"
done

step "the tool windows and the viewers"
click_in "ixoed : [prog.ixo]" 400 300
# The Print button (the client area lies inside a 4-pixel border and below a caption about 22
# pixels high at 96 DPI, the frame wine draws): the prefix has no printer, and the system's
# dialog would not open.
print_without_printer() {
  click_in "$1" $((600 * dpi / 96 + 4)) $((36 * dpi / 96 + 22))
  wait_window "ixoed"
  shot noprinter
  key Return
  wait_closed "ixoed"
}
tool_checks() {
  [[ $1 != "Brackets Check" ]] || shot tool
  [[ $1 != "Lines Containing" ]] || print_without_printer "$1"
}
with_each_tool_window tool_checks
# The Help menu has no access key: Alt alone reaches the menu bar.
key alt Left Down Return
wait_window "Editor Help"
shot help
key Escape
wait_closed "Editor Help"
key alt Left Down Down Return
wait_window "About IXO"
key Escape
wait_closed "About IXO"

step "Find, then Replace, saved with Ctrl+S"
click_in "ixoed : [prog.ixo]" 400 300
key ctrl+Home
key F4
wait_window "Search Text"
key ctrl+a BackSpace
glyphs_drawn "Search Text" "the Find box"
key ctrl+a
type_text "line two"
shot find
key Return
wait_closed "Search Text"
# The match is selected: typing replaces it.
type_text "found"
key ctrl+r
wait_window "Replace text"
key ctrl+a
type_text "1 + 2"
key Tab ctrl+a
type_text "3"
key Return
wait_closed "Replace text"
key ctrl+s
sleep 2
expected=$(LC_ALL=C sed -e 's/line two/found/' -e 's/(1 + 2)/(3)/' "$work/original.ixo" | od -An -tx1)
[[ $(od -An -tx1 "$program") == "$expected" ]] || fail "Save did not write the found and replaced text byte for byte"

step "the folder moved, ixoed.exe without a program: the settings follow the sample page"
key alt+f x
wait_closed "ixoed : [prog.ixo]"
wine_ended
mv "$work/unpacked" "$work/moved"
editor=$work/moved/ixoed/ixoed.exe
(cd "$work/progs" && wine explorer /desktop=ixoed,1200x850 "$editor" >"$work/wine.log" 2>&1 &)
wait_window "ixoed : []" 120
sample=$(winpath "$work/moved/ixoed/empty-page.htm")
[[ $(cat "$appdata/ixoed/ixoed.ini") == "$sample"$'\r' ]] ||
  fail "ixoed.ini names $(cat "$appdata/ixoed/ixoed.ini") after the move, not $sample"

step "Run without a program: the message box"
click_in "ixoed : []" 400 300
key F9
wait_window "ixoed"
shot msgbox
key Return
wait_closed "ixoed"

step "Open and Save As in the system's dialogs, in each line-break style"
click_in "ixoed : []" 400 300
key ctrl+o
wait_window "Open"
sleep 1
shot open
# The file name field: what is typed shows.
glyphs_drawn "Open" "the Open dialog's file name"
key ctrl+a BackSpace
key Escape
wait_closed "Open"
for name in prog lf cr; do
  key ctrl+o
  choose_file "Open" "$(winpath "$work/progs/$name.ixo")"
  wait_window "ixoed : [$name.ixo]"
  key alt+f a
  choose_file "Save As" "$(winpath "$work/progs/$name-copy.ixo")"
  wait_window "ixoed : [$name-copy.ixo]"
  cmp "$work/progs/$name.ixo" "$work/progs/$name-copy.ixo" || fail "Save As changed the bytes of $name.ixo"
done

step "Configure chooses a run page and writes ixoed.ini"
cp "$work/moved/ixoed/empty-page.htm" "$work/progs/mypage.htm"
# The last entry of the Tools menu; a question first (No is its default), a confirmation after.
key alt+t Up Return
wait_window "Confirm"
key y
choose_file "Selecting HTML file " "$(winpath "$work/progs/mypage.htm")"
wait_window "ixoed"
key Return
wait_closed "ixoed"
sleep 1
# The settings file is in the folder the editor started in, the per-user one.
[[ $(cat "$appdata/ixoed/ixoed.ini") == "$(winpath "$work/progs/mypage.htm")"$'\r' ]] ||
  fail "Configure wrote no ixoed.ini naming mypage.htm"
key alt+f x
wait_closed "ixoed : [cr-copy.ixo]"
wine_ended

# Starts the editor on the program $1 (named by its full Windows path) and runs it with F9:
# the page is made, and runixo.bat names every file by a spelling the interpreter reads
# (ASCII short names here, unless $2 is "as-is").
run_from() {
  local program=$1 spelling=${2:-short} folder caption
  folder=$(dirname "$program")
  caption="ixoed : [$(basename "$program")]"
  rm -f "$folder/ixorunpage.htm"
  (cd "$work" && wine explorer /desktop=ixoed,1200x850 "$editor" "$(winpath "$program")" \
     >"$work/wine.log" 2>&1 &)
  wait_window "$caption" 120
  click_in "$caption" 400 300
  key F9
  wait_file "$folder/ixorunpage.htm"
  grep -q 'int x = (1 + 2);' "$folder/ixorunpage.htm" || fail "the page does not hold the program"
  LC_ALL=C grep -q '[^ -~]' <(tr -d '\r\n' < "$folder/runixo.bat") &&
    fail "runixo.bat names a path by characters outside ASCII: $(cat -A "$folder/runixo.bat")"
  [[ $spelling == as-is ]] || grep -q '~' "$folder/runixo.bat" ||
    fail "runixo.bat names no short name: $(cat "$folder/runixo.bat")"
  # The run's interpreter took the focus: the editor's window gets it back by a click.
  click_in "$caption" 400 300
  key alt+f x
  wait_closed "$caption"
  wine_ended
}

step "Run from a folder of over 260 characters: by its short name"
deep=$work/progs
while ((${#deep} < 300)); do deep="$deep/a folder with a long name ${#deep}"; done
mkdir -p "$deep"
program_in '\r\n' > "$deep/prog.ixo"
run_from "$deep/prog.ixo"

step "Run from a folder named with the euro sign, which the OEM code page lacks"
mkdir -p "$work/progs/Prix €"
program_in '\r\n' > "$work/progs/Prix €/prog.ixo"
run_from "$work/progs/Prix €/prog.ixo"

step "Run from a folder whose name holds cmd's special characters, a splice.bat in it"
odd="$work/progs/Class (1) & more"
mkdir -p "$odd"
program_in '\r\n' > "$odd/prog.ixo"
printf '@echo ran> "%%~3.planted"\r\n' > "$odd/splice.bat"
run_from "$odd/prog.ixo" as-is
[[ ! -e $odd/ixorunpage.htm.planted ]] || fail "the planted splice.bat was run"

step "a per-user folder that cannot be made: told, then Help and the sample page still work"
mv "$appdata/ixoed" "$work/appdata-ixoed"
echo "in the way" > "$appdata/ixoed"
rm -f "$work/progs/ixorunpage.htm"
(cd "$work/progs" && wine explorer /desktop=ixoed,1200x850 "$editor" prog.ixo >"$work/wine.log" 2>&1 &)
wait_window "ixoed" 120
shot userfolder
key Return
wait_window "ixoed : [prog.ixo]"
# The window is fitted to the screen once it is shown: clicked when it stands still.
sleep 1
click_in "ixoed : [prog.ixo]" 400 300
key F1
wait_window "Editor Help"
key Escape
wait_closed "Editor Help"
key F9
wait_file "$work/progs/ixorunpage.htm"
grep -q 'int x = (1 + 2);' "$work/progs/ixorunpage.htm" || fail "the sample page run did not hold the program"
click_in "ixoed : [prog.ixo]" 400 300
key alt+f x
wait_closed "ixoed : [prog.ixo]"
wine_ended

step "at 144 DPI (150 %): the windows within the screen, every glyph drawn"
dpi=144
make_prefix "$work/prefix144" $dpi
# First without a virtual desktop, on the whole 1280 x 900 screen (853 x 600 at 150 %).
desktop=""
(cd "$work/progs" && wine "$editor" >"$work/wine.log" 2>&1 &)
wait_window "ixoed : []" 120
within_screen "ixoed : []"
shot main-144-screen
click_in "ixoed : []" 400 300
key alt+f x
wait_closed "ixoed : []"
wine_ended
desktop="ixoed - Wine desktop"
(cd "$work/progs" && wine explorer /desktop=ixoed,1200x850 "$editor" >"$work/wine.log" 2>&1 &)
wait_window "ixoed : []" 120
within_screen "ixoed : []"
shot main-144
click_in "ixoed : []" 400 300
key F9
wait_window "ixoed"
within_screen "ixoed"
shot msgbox-144
key Return
wait_closed "ixoed"
key F4
wait_window "Search Text"
within_screen "Search Text"
glyphs_drawn "Search Text" "the Find box at 144 DPI"
shot find-144
key Escape
wait_closed "Search Text"
key ctrl+o
wait_window "Open"
sleep 1
within_screen "Open"
glyphs_drawn "Open" "the Open dialog's file name at 144 DPI"
shot open-144
key ctrl+a BackSpace
choose_file "Open" "$(winpath "$work/progs/prog.ixo")"
wait_window "ixoed : [prog.ixo]"
click_in "ixoed : [prog.ixo]" 400 300
tool_checks_144() {
  within_screen "$1"
  [[ $1 != "Cross-Reference" ]] || shot tool-144
}
with_each_tool_window tool_checks_144
key alt+f x
wait_closed "ixoed : [prog.ixo]"
echo "journey complete"
