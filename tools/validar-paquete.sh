#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vorteza developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that `make package` left in its build folder as a player's system
# would take it: the menu entry and the AppStream metadata by their validators, the package by
# lintian, the programs' hardening by hardening-check, the tree's licences by reuse, the version it
# carries against the build's, and then the programs themselves, run from the package's files
# unpacked into a scratch root.
#
#   sh tools/validar-paquete.sh [BUILD]      (BUILD defaults to build-paquete)
#
# The window gets no argument to close it by (the game takes none): it is started under
# `timeout`, and only a game still running when the timeout ends it (status 124), with nothing
# on its error stream and its default scenario read from the unpacked data folder, passes. Where
# Xvfb and xwd are at hand it is then started on a virtual screen as well, which must show the
# lime hint text of the disc within WINDOW_SECONDS and still run until it is sent SIGTERM; the
# capture is kept as BUILD/captura.xwd.
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build-paquete}
WINDOW_SECONDS=${WINDOW_SECONDS:-15}

falla() { echo "validar-paquete: $*" >&2; exit 1; }
paso() { echo "== $*"; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
[ -n "$version" ] || falla "no version in $BUILD/CMakeCache.txt; run make package first"
arquitectura=$(dpkg --print-architecture)
paquete="$BUILD/vorteza_${version}_${arquitectura}.deb"
[ -f "$paquete" ] || falla "$paquete is missing; run make package first"

raiz=$(mktemp -d)
pantalla_pid=""
limpiar() {
    [ -z "$pantalla_pid" ] || kill "$pantalla_pid" 2>/dev/null || true
    rm -rf "$raiz"
}
trap limpiar EXIT INT TERM

paso "package $paquete ($(du -k "$paquete" | cut -f1) KiB)"
dpkg-deb --info "$paquete" | sed -n '/Package:/,$p'

paso "one version everywhere: $version"
[ "$(dpkg-deb -f "$paquete" Version)" = "$version" ] || falla "the package carries another version"
metainfo_version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' assets/vorteza.metainfo.xml | head -1)
[ "$metainfo_version" = "$version" ] || falla "newest AppStream release is $metainfo_version"
changelog_version=$(sed -n '1s/^vorteza (\([^)]*\)).*/\1/p' assets/debian/changelog)
[ "$changelog_version" = "$version" ] || falla "newest changelog entry is $changelog_version"
for pagina in assets/man/vorteza.6 assets/man/vorteza-sim.6 assets/man/es/vorteza.6 assets/man/es/vorteza-sim.6; do
    grep -q "^\.TH .* \"Vorteza $version\"" "$pagina" || falla "$pagina names another version"
done

dpkg-deb -x "$paquete" "$raiz"
echo "unpacked into $raiz:"
(cd "$raiz" && find . -type f -o -type l | sort | sed 's|^\.||')

paso "desktop-file-validate"
entrada="$raiz/usr/share/applications/vorteza.desktop"
desktop-file-validate assets/vorteza.desktop
desktop-file-validate "$entrada"
programa=$(sed -n 's/^Exec=//p' "$entrada")
[ "$programa" = /usr/games/vorteza ] || falla "menu entry runs '$programa', not /usr/games/vorteza"
[ -x "$raiz$programa" ] || falla "menu entry's program $programa is not in the package"
icono=$(sed -n 's/^Icon=//p' "$entrada")
for lado in 16 32 48 64 128 256; do
    png="$raiz/usr/share/icons/hicolor/${lado}x${lado}/apps/$icono.png"
    file -b "$png" | grep -q "PNG image data, $lado x $lado, 8-bit/color RGBA" ||
        falla "$png is not a $lado-px RGBA PNG"
done
file -b "$raiz/usr/share/icons/hicolor/scalable/apps/$icono.svg" | grep -q "SVG" || falla "no scalable icon"

paso "appstreamcli validate --no-net"
appstreamcli validate --no-net --explain "$raiz"/usr/share/metainfo/*.metainfo.xml

paso "manual pages"
for pagina in "$raiz"/usr/share/man/man6/*.6.gz "$raiz"/usr/share/man/es/man6/*.6.gz; do
    avisos=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$pagina" 2>&1 >/dev/null)
    [ -z "$avisos" ] || falla "$pagina: $avisos"
    echo "$(basename "$pagina"): $(zcat "$pagina" | sed -n 's/^\.TH //p')"
done

paso "lintian"
# Warnings fail as errors do; none is expected, and no note on the programs' hardening either.
informe="$raiz/lintian.txt"
lintian --display-info --fail-on error,warning --tag-display-limit 0 "$paquete" >"$informe" ||
    { cat "$informe"; falla "lintian found errors or warnings"; }
cat "$informe"
! grep -q "hardening" "$informe" || falla "lintian has notes on the programs' hardening"
echo "lintian: no errors, no warnings, no hardening notes"

paso "hardening-check"
# Debian's five: PIE, stack protector, fortified calls, RELRO and BIND_NOW. Control-flow
# protection is not among the flags this release's dpkg-buildflags gives.
for programa in "$raiz/usr/games/vorteza" "$raiz/usr/games/vorteza-sim"; do
    hardening-check --nocfprotection "$programa" || falla "$programa lacks some of Debian's hardening"
done

paso "reuse lint"
# Every file of the tree says under which licence it is, by its own header or by REUSE.toml.
reuse lint || falla "the tree is not REUSE-compliant"

paso "vorteza-sim from the package"
"$raiz/usr/games/vorteza-sim" --pasos 10 "$raiz/usr/share/games/vorteza/comun.evz"
"$raiz/usr/games/vorteza-sim" --help | head -1

paso "the window under the offscreen platform"
# The home and the session's runtime folder are scratch folders, as a desktop session would
# give them, so nothing the game or Qt might write reaches the real ones. A build machine has no
# sound card: SDL's dummy driver stands in for the player's speakers (the window still opens
# its audio device and loads its sounds from the data folder).
casa="$raiz/casa"
mkdir -p "$casa" "$raiz/sesion"
chmod 700 "$raiz/sesion"
export XDG_RUNTIME_DIR="$raiz/sesion" SDL_AUDIODRIVER=dummy
errores="$raiz/ventana.err"
aperturas="$raiz/ventana.strace"
estado=0
if command -v strace >/dev/null 2>&1; then
    env HOME="$casa" QT_QPA_PLATFORM=offscreen \
        strace -f -qq -e trace=openat -o "$aperturas" timeout 5 "$raiz/usr/games/vorteza" 2>"$errores" || estado=$?
else
    env HOME="$casa" QT_QPA_PLATFORM=offscreen timeout 5 "$raiz/usr/games/vorteza" 2>"$errores" || estado=$?
fi
[ ! -s "$errores" ] || { cat "$errores" >&2; falla "the window wrote to its error stream"; }
[ "$estado" -eq 124 ] || falla "the window ended with status $estado before the timeout"
echo "started, still running after 5 s, ended by the timeout (status 124), nothing on stderr"
if [ -f "$aperturas" ]; then
    grep -q "openat(.*\"$raiz/usr/games/../share/games/vorteza/comun.evz\", O_RDONLY[^)]*) = [0-9]" "$aperturas" ||
        grep -q "openat(.*\"$raiz/usr/share/games/vorteza/comun.evz\", O_RDONLY[^)]*) = [0-9]" "$aperturas" ||
        falla "the window did not read its default scenario from the package's data folder"
    echo "read $raiz/usr/share/games/vorteza/comun.evz"
fi

if command -v Xvfb >/dev/null 2>&1 && command -v xwd >/dev/null 2>&1; then
    paso "the window on a virtual screen (Xvfb)"
    numero="$raiz/pantalla"
    Xvfb -displayfd 1 -screen 0 1024x768x24 -br -nolisten tcp >"$numero" 2>"$raiz/xvfb.err" &
    pantalla_pid=$!
    for _ in $(seq 50); do [ -s "$numero" ] && break; sleep 0.1; done
    [ -s "$numero" ] || falla "Xvfb did not start: $(cat "$raiz/xvfb.err")"
    pantalla=":$(cat "$numero")"
    env HOME="$casa" DISPLAY="$pantalla" QT_QPA_PLATFORM=xcb "$raiz/usr/games/vorteza" 2>"$errores" &
    juego=$!
    captura="$BUILD/captura.xwd"
    lima=0
    for _ in $(seq $((WINDOW_SECONDS * 2))); do
        sleep 0.5
        kill -0 "$juego" 2>/dev/null || break
        xwd -root -silent -display "$pantalla" >"$captura" 2>/dev/null || continue
        # Pixels of the disc's lime hint text, its smoothed edges included (green at least half
        # lit, red and blue under half the green), in the capture's 32-bit pixels.
        lima=$(perl -e 'local $/; my $x = <STDIN>; my @h = unpack("N25", $x);
            my $d = substr($x, $h[0] + 12 * $h[19]); my $plantilla = $h[7] ? "N*" : "V*";
            print scalar grep { my $v = ($_ >> 8) & 255;
                                $v >= 128 && (($_ >> 16) & 255) < $v / 2 && ($_ & 255) < $v / 2 }
                unpack($plantilla, $d);' <"$captura")
        [ "$lima" -lt 500 ] || break
    done
    estado=0
    if kill "$juego" 2>/dev/null; then wait "$juego" || estado=$?; else wait "$juego" || estado=$?; fi
    [ ! -s "$errores" ] || { cat "$errores" >&2; falla "the window wrote to its error stream"; }
    [ "$estado" -eq 143 ] || falla "the window ended with status $estado before it was closed"
    [ "$lima" -ge 500 ] || falla "the window drew no hint text within $WINDOW_SECONDS s"
    echo "drew its hint text ($lima lime pixels, kept in $captura), closed by SIGTERM"
fi

paso "package checked"
