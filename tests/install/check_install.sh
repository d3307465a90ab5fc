#!/usr/bin/env bash
# Usage: check_install.sh BUILD_DIR WORK_DIR SHIPPED_FILE...
# Installs the build into WORK_DIR/prefix as the start command installs into ~/.local, then checks
# the installed files, validates the menu entry and the metainfo, and starts the installed program
# with an autostart entry that names another executable: the program rewrites it with its own.
set -euo pipefail
build=$1 work=$2
shift 2
shipped=("$@")
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/start_installed.sh"

# A prefix with a blank in it, as a home folder may have.
prefix="$work/pre fix"
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

expected=(bin/tolvena
          lib/tolvena/libtolvena_sound.so
          share/applications/tolvena.desktop
          share/metainfo/org.example.tolvena.metainfo.xml
          share/icons/hicolor/32x32/apps/tolvena.png
          share/icons/hicolor/64x64/apps/tolvena.png
          share/icons/hicolor/256x256/apps/tolvena.png)
for f in "${shipped[@]}"; do expected+=("share/tolvena/$f"); done
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "installed files differ:"$'\n'"$(diff <(echo "$wanted") <(echo "$actual"))"
[ -x "$prefix/bin/tolvena" ] || fail "bin/tolvena is not executable"

entry="$prefix/share/applications/tolvena.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate refused the menu entry"
grep -qxF "Exec=\"$prefix/bin/tolvena\"" "$entry" || fail "the menu entry's Exec: $(grep ^Exec= "$entry")"
metainfo="$prefix/share/metainfo/org.example.tolvena.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" > "$work/metainfo.log" 2>&1 ||
    { cat "$work/metainfo.log"; fail "appstreamcli refused the metainfo"; }
grep -qF '<launchable type="desktop-id">tolvena.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch the installed menu entry"

# A second installation of an unchanged build copies nothing.
cmake --install "$build" --prefix "$prefix" | grep -q -- '-- Installing:' &&
    fail "a second installation copied files again"

# The installed program in a profile of its own, with autostart on, the entry naming a build
# folder: the start rewrites the entry with the installed executable.
make_profile "$work"
autostart="$work/home/.config/autostart/vestranovac.desktop"
printf '[Desktop Entry]\nType=Application\nName=Tolvena\nExec="/nowhere/build/bin/tolvena" /min\n' > "$autostart"
start_once "$work" "$prefix/bin/tolvena" || fail "the installed program did not start"
grep -q "^Exec=.*$prefix/bin/tolvena" "$autostart" ||
    fail "the autostart entry does not name the installed program: $(grep ^Exec= "$autostart")"
desktop-file-validate "$autostart" || fail "desktop-file-validate refused the autostart entry"
# Once the program is uninstalled, the desktop skips the entry rather than fail at every log-in.
grep -qxF "TryExec=$prefix/bin/tolvena" "$autostart" ||
    fail "the autostart entry's TryExec: $(grep ^TryExec= "$autostart")"

# README's removal: every installed file goes, and every folder it leaves empty, but nothing else.
manifest="$build/install_manifest.txt"
mkdir -p "$prefix/share/other" && : > "$prefix/share/other/keep"
xargs -d '\n' rm < "$manifest"
xargs -d '\n' dirname < "$manifest" | sort -u | xargs -d '\n' rmdir -p --ignore-fail-on-non-empty
left=$(cd "$prefix" && find . | sort)
[ "$left" = $'.\n./share\n./share/other\n./share/other/keep' ] ||
    fail "the removal left:"$'\n'"$left"
echo "installation checked: ${#expected[@]} files in $prefix, and removed"
