#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vorteza developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, through apt-get, every Debian package that building and testing the
# game needs and that this machine lacks. Quiet when nothing is missing.
set -e
# The game draws its labels and panel in Liberation faces and shows Qt's own texts in Spanish;
# SDL2 reads game controllers and SDL2_mixer plays the sounds; clang-format keeps the house style.
# The package is checked as a player's system would see it: its menu entry, its AppStream
# metadata, Debian's policy (lintian) and the libraries it needs (dpkg-shlibdeps); its window
# is watched reading its data (strace) and drawing on a virtual screen (Xvfb, xwd); the licences of
# the tree are checked by reuse, and the hardening of the programs by devscripts' hardening-check.
PAQUETES="g++ cmake make pkg-config qt6-base-dev libre2-dev libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
          clang-format fonts-liberation fonts-liberation2 qt6-translations-l10n libsdl2-dev libsdl2-mixer-dev
          desktop-file-utils appstream lintian dpkg-dev file strace xvfb x11-apps reuse devscripts"
faltan=""
for p in $PAQUETES; do
    estado=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$estado" in
        *"install ok installed"*) ;;
        *) faltan="$faltan $p" ;;
    esac
done
[ -z "$faltan" ] && exit 0
echo "Instalando:$faltan"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq $faltan
