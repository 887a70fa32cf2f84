#!/bin/sh
# SPDX-FileCopyrightText: 2027 The Vorteza developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# REUSE-IgnoreStart (the lines this script writes are not its own licence)
#
# Gives every source file of the repository that lacks one the two lines that say whose it is and
# under which licence, in the comment syntax of its kind:
#
#   SPDX-FileCopyrightText: <year the file was first committed> The Vorteza developers
#   SPDX-License-Identifier: GPL-3.0-or-later, or CC0-1.0 for the AppStream metadata
#
#   sh tools/spdx.sh        (from anywhere in the repository; run it again after adding files)
#
# Files that already name a licence are left alone, so running it twice changes nothing. Files
# that cannot hold a comment (pictures, sounds, fuzz seeds, key files, the scenario, the Debian
# changelog) are covered by .reuse/dep5 instead.
set -eu
cd "$(git rev-parse --show-toplevel)"

quien="The Vorteza developers"

# The year `archivo` entered the repository; this year for one not committed yet.
anio() {
    primero=$(git log --follow --diff-filter=A --format=%ad --date=format:%Y -- "$1" 2>/dev/null | tail -1)
    echo "${primero:-$(date +%Y)}"
}

# Writes the file anew: `arriba` lines kept first (a #! line, an XML declaration), then the
# header, then the rest.
poner() {
    archivo=$1 arriba=$2 cabecera=$3
    temporal="$archivo.spdx-tmp"
    { head -n "$arriba" "$archivo"; printf '%s\n' "$cabecera"; tail -n "+$((arriba + 1))" "$archivo"; } >"$temporal"
    chmod --reference="$archivo" "$temporal"
    mv "$temporal" "$archivo"
    echo "spdx: $archivo"
}

git ls-files | while IFS= read -r archivo; do
    [ -f "$archivo" ] && [ ! -L "$archivo" ] || continue
    head -n 12 "$archivo" | grep -q "SPDX-License-Identifier" && continue
    licencia=GPL-3.0-or-later
    case "$archivo" in *.metainfo.xml) licencia=CC0-1.0 ;; esac
    derechos="SPDX-FileCopyrightText: $(anio "$archivo") $quien"
    identificador="SPDX-License-Identifier: $licencia"
    case "$archivo" in
        *.cpp | *.h)
            poner "$archivo" 0 "// $derechos
// $identificador
" ;;
        *.sh | .ci/run)
            arriba=0
            head -n 1 "$archivo" | grep -q '^#!' && arriba=1
            poner "$archivo" "$arriba" "# $derechos
# $identificador" ;;
        CMakeLists.txt | */CMakeLists.txt | *.cmake | Makefile | .gitignore | .clang-format | *.supp | *.dict | *.desktop)
            poner "$archivo" 0 "# $derechos
# $identificador
" ;;
        *.[1-9])
            poner "$archivo" 0 ".\\\" $derechos
.\\\" $identificador" ;;
        *.md)
            poner "$archivo" 0 "<!--
$derechos
$identificador
-->
" ;;
        *.xml)
            arriba=0
            head -n 1 "$archivo" | grep -q '^<?xml' && arriba=1
            poner "$archivo" "$arriba" "<!-- $derechos -->
<!-- $identificador -->" ;;
    esac
done
# REUSE-IgnoreEnd
