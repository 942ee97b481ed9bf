#!/usr/bin/env bash
# The Windows installer as a user and as a school's technician meet it, in new wine prefixes
# on a virtual display.
# Per user (the default): installed quietly with msiexec into the user's own folders, with the
# Start-menu shortcut, the file type and the entry in the list of programs (icon, size,
# publisher, version) the user's own (HKCU), none of it the machine's; the file type's open
# command opens a program in the editor; Run works from the installation; an installer of a
# higher version leaves one installation; msiexec /x removes everything but %APPDATA%\ixoed.
# Machine-wide (ALLUSERS=1, RUNPAGE=...): into Program Files, with the Start-menu entry, the
# file type and the list entry the machine's; each of two users' editors starts with the run
# page given (a user is a copy of the prefix made after the installation: wine has one user
# per prefix); `start prog.ixo` opens the editor; an upgrade that names no page keeps it;
# msiexec /x ALLUSERS=1 removes all of it.
#
#   installer_test.sh MSI PROGRAM-FOLDER ICON SOURCE-DIR SHOTS-FOLDER
#
# PROGRAM-FOLDER and ICON are what the MSI was made from (the higher version is made from them
# here). A screenshot of the editor started through the file type is left in SHOTS-FOLDER.
set -euo pipefail
msi=$1 folder=$2 icon=$3 src=$4 shots=$5
[[ -f $msi ]] || { echo "no $msi: scripts/build-windows makes it" >&2; exit 1; }
for tool in wine wineserver Xvfb xdotool import wixl; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

source "$(dirname "$0")/wine_session.sh"
begin_wine_session "$shots" installer-failure 1280x800
# No .NET, and no menu entries of the host's desktop made from the prefix's shortcuts.
export WINEDLLOVERRIDES="mscoree=;winemenubuilder.exe=d"
# What the system's list of programs holds (wine's uninstaller lists it, one per line).
programs() { wine uninstaller --list 2>/dev/null | tr -d '\r'; }

# reg.exe under load now and then prints nothing for a value that is there (seen in one run
# in a few with three prefixes busy at once), so an empty answer is asked again.
reg_read() {
  local out try
  for try in 1 2 3 4 5; do
    out=$(wine reg query "$@" 2>"$work/reg-stderr" | tr -d '\r')
    [[ -n $out ]] && break
    echo "(reg query $* printed nothing: $(head -c 200 "$work/reg-stderr"); asked again)" >&2
    sleep 1
  done
  printf '%s\n' "$out"
}
query() { reg_read "$1" /ve | sed -n 's/.*REG_SZ[[:space:]]*//p'; }
value() { reg_read "$1" /v "$2" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
has_key() { wine reg query "$1" >/dev/null 2>&1; }
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\ixoed'
version=$(basename "$msi" | sed -n 's/^ixoed-\([0-9.]*\)-x64\.msi$/\1/p')
IFS=. read -r major minor patch <<< "$version"
higher=$major.$minor.$((patch + 1))
"$src/scripts/windows-installer" "$folder" "$higher" "$icon" "$work/ixoed-$higher-x64.msi" >/dev/null

# The list entry under ROOT (HKCU or HKLM): name, version, publisher, icon and size.
check_list_entry() {
  local root=$1 dir=$2 size
  [[ $(value "$root\\$uninstall_key" DisplayName) == ixoed ]] || fail "no list entry in $root"
  [[ $(value "$root\\$uninstall_key" DisplayVersion) == "$version" ]] \
    || fail "list entry version: $(value "$root\\$uninstall_key" DisplayVersion)"
  [[ $(value "$root\\$uninstall_key" Publisher) == 'The ixoed developers' ]] || fail "no publisher"
  [[ $(value "$root\\$uninstall_key" DisplayIcon) == "$dir\\ixoed.exe,0" ]] \
    || fail "list entry icon: $(value "$root\\$uninstall_key" DisplayIcon)"
  size=$(( $(value "$root\\$uninstall_key" EstimatedSize) ))
  (( size > 20000 )) || fail "list entry size: $size KB"
}

# A screenshot SHOT of the editor window WINDOW, then F9: the page made holds TEXT.
run_and_expect() {
  local window=$1 shot=$2 text=$3
  import -window root "$shots/$shot.png"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" F9
  for ((i = 0; i < 300; i++)); do [[ -s $work/programs/ixorunpage.htm ]] && break; sleep 0.2; done
  grep -q "$text" "$work/programs/ixorunpage.htm" 2>/dev/null || fail "Run made no page with $text"
}

step "per user: a new prefix; msiexec /i, quietly"
wine wineboot --init >/dev/null 2>&1
wine msiexec /i "$(winpath "$msi")" /qn || fail "msiexec /i ended with $?"
wineserver -w
local_appdata=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local)
appdata=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)
installed=$local_appdata/Programs/ixoed
for f in ixoed.exe splice.exe helpfile.rtf aboutfile.rtf empty-page.htm platforms/qwindows.dll; do
  [[ -f $installed/$f ]] || fail "not installed: $f"
done
[[ ! -e "$WINEPREFIX/drive_c/Program Files/ixoed" ]] || fail "installed into Program Files"
[[ $(programs | grep -c 'ixoed') -eq 1 ]] || fail "list of programs: $(programs)"
user_dir=$(value "HKCU\\$uninstall_key" InstallLocation)
user_dir=${user_dir%\\}
[[ $user_dir == *'\AppData\Local\Programs\ixoed' ]] || fail "installed at $user_dir"
check_list_entry HKCU "$user_dir"
has_key "HKLM\\$uninstall_key" && fail "the list entry is the machine's"

step "per user: the Start-menu shortcut leads to the installed program"
shortcut=$appdata/Microsoft/Windows/Start\ Menu/Programs/ixoed.lnk
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
# A shell link keeps its target as the names of the folders on the way, one by one.
target=$(strings -el "$shortcut" | tr '\n' ' ')
[[ $target == *"AppData Local Programs ixoed ixoed.exe "* ]] \
  || fail "the shortcut leads to: $target"

step "per user: the file type is the user's: *.ixo opened by ixoed.exe, with its icon"
[[ $(query 'HKCU\Software\Classes\.ixo') == ixoed.program ]] || fail ".ixo is not ixoed.program"
command=$(query 'HKCU\Software\Classes\ixoed.program\shell\open\command')
[[ $command == "\"$user_dir\\ixoed.exe\" \"%1\"" ]] || fail "open command: $command"
[[ $(query 'HKCU\Software\Classes\ixoed.program\DefaultIcon') == "\"$user_dir\\ixoed.exe\",0" ]] \
  || fail "no icon on the file type"
has_key 'HKLM\Software\Classes\.ixo' && fail "the file type is the machine's"
has_key 'HKLM\Software\Classes\ixoed.program' && fail "the program id is the machine's"

step "per user: the file type's command opens prog.ixo in the editor; Run works"
mkdir -p "$work/programs"
printf 'print("from the installer")\r\n' > "$work/programs/prog.ixo"
# Wine's HKEY_CLASSES_ROOT shows the machine's classes only (Windows merges the user's in), so
# its `start` would not find the file type: the command is run as the shell runs it.
exe=$(sed -n 's/^"\([^"]*\)".*/\1/p' <<< "$command")
(cd "$work/programs" && wine "$exe" "$(winpath "$work/programs/prog.ixo")") >/dev/null 2>&1 &
main=$(window_of 'ixoed : [prog.ixo]' 60) \
  || fail "the file type's command showed no editor with the program"
[[ -f $appdata/ixoed/ixoed.ini ]] || fail "no per-user folder made"
grep -qi 'Programs\\ixoed\\empty-page\.htm' "$appdata/ixoed/ixoed.ini" \
  || fail "ixoed.ini names $(cat "$appdata/ixoed/ixoed.ini")"
sleep 1
run_and_expect "$main" installed-editor 'print("from the installer")'
# The editor ends with the prefix's processes (no window manager here to close its window).
wineserver -k
wineserver -w

step "per user: a higher version installs over it: one installation"
wine msiexec /i "$(winpath "$work/ixoed-$higher-x64.msi")" /qn || fail "the upgrade ended with $?"
wineserver -w
[[ $(programs | grep -c 'ixoed') -eq 1 ]] || fail "after the upgrade: $(programs)"
[[ $(value "HKCU\\$uninstall_key" DisplayVersion) == "$higher" ]] || fail "the list shows the old version"
[[ -f $installed/ixoed.exe && -f $shortcut ]] || fail "the upgrade lost the program or its shortcut"

step "per user: msiexec /x removes everything but the user's folder"
wine msiexec /x "$(winpath "$work/ixoed-$higher-x64.msi")" /qn || fail "msiexec /x ended with $?"
wineserver -w
[[ ! -e $installed ]] || fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
[[ ! -e $shortcut ]] || fail "the shortcut is left"
has_key 'HKCU\Software\Classes\.ixo' && fail "the file type is left"
has_key "HKCU\\$uninstall_key" && fail "the list entry is left"
has_key 'HKCU\Software\ixoed' && fail "HKCU\\Software\\ixoed is left"
[[ -z $(programs | grep ixoed || true) ]] || fail "still listed: $(programs)"
[[ -f $appdata/ixoed/ixoed.ini ]] || fail "the user's folder went too"
wineserver -k
wineserver -w

step "machine-wide: msiexec /i ALLUSERS=1 RUNPAGE=..., quietly, in a new prefix"
export WINEPREFIX=$work/prefix-machine
wine wineboot --init >/dev/null 2>&1
mkdir -p "$WINEPREFIX/drive_c/ixo"
sed 's|</title>|</title><!-- the room page -->|' "$folder/empty-page.htm" > "$WINEPREFIX/drive_c/ixo/room page.htm"
wine msiexec /i "$(winpath "$msi")" /qn ALLUSERS=1 'RUNPAGE=C:\ixo\room page.htm' \
  || fail "msiexec /i ALLUSERS=1 ended with $?"
wineserver -w
machine_installed="$WINEPREFIX/drive_c/Program Files/ixoed"
for f in ixoed.exe splice.exe helpfile.rtf empty-page.htm platforms/qwindows.dll; do
  [[ -f $machine_installed/$f ]] || fail "not installed in Program Files: $f"
done
[[ -z $(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/ixoed 2>/dev/null) ]] \
  || fail "installed into the user's folders"
[[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ixoed.lnk" ]] \
  || fail "no Start-menu entry for all users"
machine_dir='C:\Program Files\ixoed'
check_list_entry HKLM "$machine_dir"
has_key "HKCU\\$uninstall_key" && fail "the list entry is the user's"
[[ $(query 'HKLM\Software\Classes\.ixo') == ixoed.program ]] || fail "no file type for all"
[[ $(value 'HKLM\Software\ixoed' RunPage) == 'C:\ixo\room page.htm' ]] \
  || fail "RunPage: $(value 'HKLM\Software\ixoed' RunPage)"
has_key 'HKCU\Software\Classes\.ixo' && fail "the file type is the user's"
# The second user: the machine as the installation left it, before anyone started the editor.
wineserver -w
cp -a "$WINEPREFIX" "$work/prefix-second-user"

step "machine-wide: two users' editors start with the room's run page"
for user in first second; do
  [[ $user == second ]] && export WINEPREFIX=$work/prefix-second-user
  rm -f "$work/programs/ixorunpage.htm"
  (cd "$work/programs" && wine start /unix "$work/programs/prog.ixo") >/dev/null 2>&1 &
  main=$(window_of 'ixoed : [prog.ixo]' 60) \
    || fail "$user user: start prog.ixo showed no editor"
  ini=$(ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/ixoed/ixoed.ini)
  grep -qi '^C:\\ixo\\room page\.htm' "$ini" || fail "$user user's ixoed.ini names $(cat "$ini")"
  if [[ $user == first ]]; then
    run_and_expect "$main" installed-machine-editor 'the room page'
  fi
  wineserver -k
  wineserver -w
done
export WINEPREFIX=$work/prefix-machine

step "machine-wide: an upgrade without RUNPAGE keeps the page; msiexec /x ALLUSERS=1 removes it"
wine msiexec /i "$(winpath "$work/ixoed-$higher-x64.msi")" /qn ALLUSERS=1 || fail "the upgrade ended with $?"
wineserver -w
[[ $(programs | grep -c 'ixoed') -eq 1 ]] || fail "after the upgrade: $(programs)"
[[ $(value 'HKLM\Software\ixoed' RunPage) == 'C:\ixo\room page.htm' ]] \
  || fail "after the upgrade RunPage is: $(value 'HKLM\Software\ixoed' RunPage)"
wine msiexec /x "$(winpath "$work/ixoed-$higher-x64.msi")" /qn ALLUSERS=1 || fail "msiexec /x ended with $?"
wineserver -w
[[ ! -e $machine_installed ]] || fail "left in Program Files: $(cd "$machine_installed" && find . | tr '\n' ' ')"
[[ ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ixoed.lnk" ]] \
  || fail "the Start-menu entry is left"
has_key 'HKLM\Software\Classes\.ixo' && fail "the file type is left"
has_key "HKLM\\$uninstall_key" && fail "the list entry is left"
has_key 'HKLM\Software\ixoed' && fail "HKLM\\Software\\ixoed is left"
[[ -z $(programs | grep ixoed || true) ]] || fail "still listed: $(programs)"
echo "per user and machine-wide: installed, opened by the file type, ran, upgraded in place, removed"
