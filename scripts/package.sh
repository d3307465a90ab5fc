#!/usr/bin/env bash
# Builds the Debian package tolvena_<version>_amd64.deb into build-deb/ and checks it: the files it
# holds (all under /usr, the menu entry naming /usr/bin/tolvena), the dependencies it declares, and
# lintian's verdict (no error and no warning).
# With --install it also installs the package with apt-get, starts the installed program once
# headless and removes the package again (needs root, or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
install=0
[ "${1:-}" = "--install" ] && install=1
fail() { echo "FAIL: $*" >&2; exit 1; }

# CPack finds the programs to hand to dpkg-shlibdeps with file(1), which a base system may lack.
bash scripts/deps.sh file lintian

# The maintainer is whoever builds the package, named as Debian's own tools name the packager:
# DEBFULLNAME and DEBEMAIL, or DEBEMAIL alone as "Name <address>". Without them there is no address
# that mail would reach, and the field says so with the reserved domain .invalid.
maintainer() {
    if [[ ${DEBEMAIL:-} == *"<"*">"* ]]; then
        echo "$DEBEMAIL"
    elif [ -n "${DEBEMAIL:-}" ]; then
        echo "${DEBFULLNAME:-$(id -un)} <$DEBEMAIL>"
    else
        echo "Tolvena local build <local-build@tolvena.invalid>"
    fi
}
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVENA_TESTS=OFF -DTOLVENA_UNITY=ON \
    -DTOLVENA_DEB_MAINTAINER="$(maintainer)"
cmake --build build-deb -j "$(nproc)"
version=$(sed -n 's/^project(tolvena VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="build-deb/tolvena_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
(cd build-deb && cpack -G DEB > cpack.log) || { cat build-deb/cpack.log; fail "cpack failed"; }
[ -f "$deb" ] || fail "no $deb (cpack wrote: $(ls build-deb/*.deb 2>/dev/null))"

files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$' | sort)
wanted=$(printf '%s\n' /usr/bin/tolvena /usr/lib/tolvena/libtolvena_sound.so \
    /usr/share/applications/tolvena.desktop \
    /usr/share/metainfo/org.example.tolvena.metainfo.xml \
    /usr/share/icons/hicolor/{32x32,64x64,256x256}/apps/tolvena.png \
    /usr/share/doc/tolvena/{copyright,changelog.gz} /usr/share/man/man1/tolvena.1.gz \
    /usr/share/lintian/overrides/tolvena \
    $(sed -n 's/^set(TOLVENA_SHIPPED \(.*\))$/\1/p' resources/CMakeLists.txt | tr ' ' '\n' |
      sed 's|^|/usr/share/tolvena/|') | sort)
[ "$files" = "$wanted" ] || fail "the package's files differ:"$'\n'"$(diff <(echo "$wanted") <(echo "$files"))"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
grep -qx 'Exec=/usr/bin/tolvena' "$work/root/usr/share/applications/tolvena.desktop" ||
    fail "the menu entry's $(grep ^Exec= "$work/root/usr/share/applications/tolvena.desktop")"
desktop-file-validate "$work/root/usr/share/applications/tolvena.desktop"
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/org.example.tolvena.metainfo.xml"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libc6 libstdc++6; do
    echo "$names" | grep -qxF "$lib" || fail "Depends lacks $lib: $depends"
done
# The single instance speaks to its socket itself; QtNetwork would load Kerberos and the proxy
# library at every start.
! echo "$names" | grep -qxF libqt6network6 || fail "Depends names libqt6network6: $depends"
! dpkg-deb -f "$deb" Homepage | grep -q . || fail "the package names a homepage, which there is not"

# Debian's own checks: an error or a warning fails the package; what lintian only notes is shown.
lintian --fail-on error,warning --display-level '>=info' "$deb" ||
    fail "lintian reports errors or warnings (above)"
echo "$deb: $(echo "$files" | wc -l) files; Maintainer: $(dpkg-deb -f "$deb" Maintainer); Depends: $depends"

[ "$install" -eq 1 ] || exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb"
[ "$(command -v tolvena)" = /usr/bin/tolvena ] || fail "tolvena is not on PATH after the installation"
. tests/install/start_installed.sh
make_profile "$work"
start_once "$work" tolvena || fail "the installed program did not start"
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq tolvena
echo "installed with apt-get, started from /usr/bin/tolvena, removed"
