#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vorteza developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak: the benchmark's crowd (tests/comun/Multitud.h) played for thousands of steps by vorteza-sim,
# saved and opened again every so many steps as a player would, once built with AddressSanitizer,
# UndefinedBehaviorSanitizer and leak detection and once without. It passes when the sanitized
# run reports nothing, leaks nothing, its memory stops growing once the game has settled, and
# both runs end in the very same bytes.
#
#   tools/soak.sh                      (after `make asan`, which configures build-asan)
#   OBJETOS=3000 PASOS=10000 RECARGA=500 tools/soak.sh
#
# The plain run is built in build-hostil; everything the soak writes goes to build-asan/soak.
set -eu
cd "$(dirname "$0")/.."

OBJETOS=${OBJETOS:-2000}
PASOS=${PASOS:-6000}
RECARGA=${RECARGA:-500}
ASAN=build-asan
PLANO=build-hostil
SALIDA=$ASAN/soak

[ -f $ASAN/CMakeCache.txt ] || { echo "soak: run 'make asan' first, it configures $ASAN" >&2; exit 2; }
# The plain run is the normal configuration (CMakePresets.json) in a folder of its own.
[ -f $PLANO/CMakeCache.txt ] || cmake -DVORTEZA_WERROR="${WERROR:-OFF}" --preset normal -B $PLANO >/dev/null
cmake --build $ASAN -j 4 --target vorteza-sim >/dev/null
cmake --build $PLANO -j 4 --target vorteza-sim >/dev/null
mkdir -p $SALIDA

# The crowd as a game file, written by the game's own code from the benchmark's fixed seed.
cmake --build $PLANO -j 4 --target escribir-multitud >/dev/null
$PLANO/bin/escribir-multitud "$OBJETOS" $SALIDA/multitud.jvz

# Resident memory of process $1 fifty times a second, in kB, until it ends. A short soak (the
# one CI runs) lasts only a couple of seconds, and the quarters compared below need samples each.
muestrear() {
    while [ -r /proc/$1/status ]; do
        sed -n 's/^VmRSS:[^0-9]*\([0-9]*\).*/\1/p' /proc/$1/status 2>/dev/null
        sleep 0.02
    done
}

# The highest sample of the second quarter and of the last, and the number of samples: growth is
# judged after the game has settled. The sanitized run keeps freed memory in quarantine for a
# while, so it settles later than the plain one.
cuartos() {
    awk '{ m[NR] = $1 } END {
        n = NR; a = 0; b = 0
        for (i = int(n / 4) + 1; i <= int(n / 2); i++) if (m[i] > a) a = m[i]
        for (i = int(3 * n / 4) + 1; i <= n; i++) if (m[i] > b) b = m[i]
        print a, b, n }' "$1"
}

crecimiento() {
    cuartos "$1" | awk '$1 == 0 { print "sin muestras suficientes"; exit }
        { printf "%d kB -> %d kB (%+.1f%%)\n", $1, $2, 100 * ($2 - $1) / $1 }'
}

# Fails when the plain run's memory grew by a tenth or more once settled, or when the run was too
# short to tell (fewer than 20 samples).
sin_crecer() {
    cuartos "$1" | awk '$3 < 20 { print "soak: only " $3 " memory samples, too few to tell growth"; exit 1 }
        $2 >= $1 * 1.1 { print "soak: the plain run'"'"'s memory kept growing"; exit 1 }'
}

correr() {  # $1 the build folder, $2 the name of the run; its output, log and samples go to $SALIDA
    inicio=$(date +%s)
    "$1/bin/vorteza-sim" --pasos "$PASOS" --recargar-cada "$RECARGA" --salida "$SALIDA/$2.jvz" \
        $SALIDA/multitud.jvz > "$SALIDA/$2.out" 2> "$SALIDA/$2.err" &
    pid=$!
    muestrear $pid > "$SALIDA/$2.rss"
    estado=0
    wait $pid || estado=$?
    echo "$2: estado $estado, $(($(date +%s) - inicio)) s, $(cat "$SALIDA/$2.out"), memoria $(crecimiento "$SALIDA/$2.rss")"
    return $estado
}

echo "soak: $OBJETOS objetos, $PASOS pasos, recarga cada $RECARGA"
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    correr $ASAN saneado || { cat $SALIDA/saneado.err; exit 1; }
correr $PLANO llano || { cat $SALIDA/llano.err; exit 1; }
if [ -s $SALIDA/saneado.err ]; then echo "soak: the sanitized run reported:"; cat $SALIDA/saneado.err; exit 1; fi
sin_crecer $SALIDA/llano.rss
cmp $SALIDA/saneado.jvz $SALIDA/llano.jvz
echo "soak: both runs wrote the same $(wc -c < $SALIDA/llano.jvz) bytes"
