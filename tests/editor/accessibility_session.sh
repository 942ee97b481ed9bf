#!/usr/bin/env bash
# Runs a command with the accessibility bus on, as a desktop with a screen reader has it: a
# D-Bus session of its own with the AT-SPI bus started in it, a virtual display, and Qt's xcb
# platform with its AT-SPI bridge on whether or not a screen reader has said it listens.
# (Qt's offscreen platform has no bridge: there, assistive technology is never active.)
#   accessibility_session.sh COMMAND [ARG...]
set -uo pipefail
for tool in dbus-run-session dbus-send Xvfb xvfb-run; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/deps --tests)"; exit 77; }
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "needs at-spi2-core (scripts/deps --tests)"; exit 77; }
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
# Qt connects to the AT-SPI bus only when its service is running already: it is started first.
exec dbus-run-session -- sh -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null || exit 1
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$@"' sh "$@" 2> >(grep -v -e "fd limit" -e "ctivat" >&2)
