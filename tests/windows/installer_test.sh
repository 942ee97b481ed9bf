#!/usr/bin/env bash
# The Windows installer as a user meets it, in a new wine prefix on a virtual display:
# installed quietly with msiexec; the Start-menu shortcut leads to the installed ixoed.exe;
# `start prog.ixo` opens the program in the editor through the file type; Run works from the
# installation; an installer of a higher version leaves one installation; msiexec /x removes
# everything but the user's %APPDATA%\ixoed.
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

step "a new prefix; msiexec /i, quietly"
wine wineboot --init >/dev/null 2>&1
wine msiexec /i "$(winpath "$msi")" /qn || fail "msiexec /i ended with $?"
wineserver -w
local_appdata=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local)
appdata=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)
installed=$local_appdata/Programs/ixoed
for f in ixoed.exe splice.exe helpfile.rtf aboutfile.rtf empty-page.htm platforms/qwindows.dll; do
  [[ -f $installed/$f ]] || fail "not installed: $f"
done
[[ $(programs | grep -c 'ixoed') -eq 1 ]] || fail "list of programs: $(programs)"

step "the Start-menu shortcut leads to the installed program"
shortcut=$appdata/Microsoft/Windows/Start\ Menu/Programs/ixoed.lnk
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
# A shell link keeps its target as the names of the folders on the way, one by one.
target=$(strings -el "$shortcut" | tr '\n' ' ')
[[ $target == *"AppData Local Programs ixoed ixoed.exe "* ]] \
  || fail "the shortcut leads to: $target"

step "the file type: *.ixo opened by ixoed.exe, with its icon"
query() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'; }
[[ $(query 'HKCR\.ixo') == ixoed.program ]] || fail ".ixo is not ixoed.program"
command=$(query 'HKCR\ixoed.program\shell\open\command')
[[ $command == *'\Programs\ixoed\ixoed.exe" "%1"' ]] || fail "open command: $command"
[[ $(query 'HKCR\ixoed.program\DefaultIcon') == *'\ixoed.exe",0' ]] \
  || fail "no icon on the file type"

step "start prog.ixo: the editor opens it; Run works from the installation"
mkdir -p "$work/programs"
printf 'print("from the installer")\r\n' > "$work/programs/prog.ixo"
(cd "$work/programs" && wine start /unix "$work/programs/prog.ixo") >/dev/null 2>&1 &
main=$(timeout 60 xdotool search --sync --onlyvisible --name '^ixoed : \[prog\.ixo\]$' | head -n1) \
  || fail "start prog.ixo showed no editor with the program"
[[ -f $appdata/ixoed/ixoed.ini ]] || fail "no per-user folder made"
grep -qi 'Programs\\ixoed\\empty-page\.htm' "$appdata/ixoed/ixoed.ini" \
  || fail "ixoed.ini names $(cat "$appdata/ixoed/ixoed.ini")"
sleep 1
import -window root "$shots/installed-editor.png"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --window "$main" F9
for ((i = 0; i < 300; i++)); do [[ -s $work/programs/ixorunpage.htm ]] && break; sleep 0.2; done
grep -q 'print("from the installer")' "$work/programs/ixorunpage.htm" 2>/dev/null \
  || fail "Run made no page with the program"
# The editor ends with the prefix's processes (no window manager here to close its window).
wineserver -k
wineserver -w

step "a higher version installs over it: one installation"
IFS=. read -r major minor patch <<< "$(basename "$msi" | sed -n 's/^ixoed-\([0-9.]*\)-x64\.msi$/\1/p')"
higher=$major.$minor.$((patch + 1))
"$src/scripts/windows-installer" "$folder" "$higher" "$icon" "$work/ixoed-$higher-x64.msi" >/dev/null
wine msiexec /i "$(winpath "$work/ixoed-$higher-x64.msi")" /qn || fail "the upgrade ended with $?"
wineserver -w
[[ $(programs | grep -c 'ixoed') -eq 1 ]] || fail "after the upgrade: $(programs)"
[[ -f $installed/ixoed.exe && -f $shortcut ]] || fail "the upgrade lost the program or its shortcut"

step "msiexec /x removes everything but the user's folder"
wine msiexec /x "$(winpath "$work/ixoed-$higher-x64.msi")" /qn || fail "msiexec /x ended with $?"
wineserver -w
[[ ! -e $installed ]] || fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
[[ ! -e $shortcut ]] || fail "the shortcut is left"
[[ -z $(query 'HKCR\.ixo') ]] || fail "the file type is left"
[[ -z $(programs | grep ixoed || true) ]] || fail "still listed: $(programs)"
[[ -f $appdata/ixoed/ixoed.ini ]] || fail "the user's folder went too"
echo "installed, opened by its file type, ran, upgraded in place, removed"
