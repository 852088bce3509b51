#!/usr/bin/env bash
# Boots the Wine prefix that every Wine test copies: once, since a fresh
# prefix takes seconds. Safe to run from several processes at a time; a
# complete prefix made by this very script is left alone; one made by an
# older version of it is made again.
#   make-prefix.sh <prefix dir>
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 <prefix dir>" >&2; exit 2; }
prefix=$(realpath -m "$1")
marker=$prefix/.prefix-complete
stamp=$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9

[ "$(cat "$marker" 2>/dev/null)" = "$stamp" ] && exit 0

# A half-made prefix from an interrupted run is made again from nothing.
rm -rf "$prefix"
mkdir -p "$prefix/home"

export WINEPREFIX=$prefix HOME=$prefix/home
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
unset DISPLAY
/usr/lib/wine/wine64 wineboot -i
# Windows draws "宋体" at 12 pixels from the font's own bitmaps. Wine has no
# 宋体 and falls back to WenQuanYi Zen Hei, whose outlines lose strokes at
# that size (目 comes out as 日); its Sharp face carries bitmaps like 宋体's.
for face in 宋体 SimSun; do
  /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d 'WenQuanYi Zen Hei Sharp' /f >/dev/null
done
# Without a window manager, Wine waits two seconds for one to acknowledge
# every managed window that goes away; the tests' virtual displays have none.
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
# The registry reaches the disk only when the prefix's wineserver ends.
/usr/lib/wine/wineserver -w

echo "$stamp" >"$marker"
