# SPDX-FileCopyrightText: 2026 The Vorteza developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Front door for the whole project: `make run` plays, `make test` checks. Each configuration is a
# preset of CMakePresets.json (normal, asan, fuzz, paquete), built in its own folder.
BUILD     ?= build
BUILD_ASAN ?= build-asan
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
# More -D options for every configuration.
CMAKE_FLAGS ?=
# ON: every warning is an error, as continuous integration builds (.ci/run).
WERROR    ?= OFF
CONFIGURAR = cmake -DVORTEZA_WERROR=$(WERROR) $(CMAKE_FLAGS) --preset

BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = FuzzCrearObjeto FuzzEspacio FuzzEscenario FuzzJuego FuzzNumero FuzzPartida
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps configure build run test bench configure-asan asan soak fuzz configure-package package package-check format \
        format-check clean

all: build

deps:
	@sh tools/instalar-dependencias.sh

configure: deps
	@$(CONFIGURAR) normal -B $(BUILD) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/vorteza

# CTest's own summary comes last, after the list of skipped tests it prints below it.
test: build
	@cd $(BUILD) && { ctest --output-on-failure -j $(JOBS) > ctest.log 2>&1; rc=$$?; cat ctest.log; \
	    grep -E "tests passed|tests failed" ctest.log | tail -1; exit $$rc; }

# The benchmarks, then the real window on a virtual screen: frames a second while playing, steps
# a second, and the processor while paused.
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target vorteza-bench vorteza-cuadros
	@# The window is measured even when a benchmark row missed its mark; either failure fails.
	@$(BUILD)/bin/vorteza-bench; filas=$$?; \
	    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" $(BUILD)/bin/vorteza-cuadros; ventana=$$?; \
	    [ $$filas -eq 0 ] && [ $$ventana -eq 0 ]

# The Debian package, $(BUILD_PAQUETE)/vorteza_<version>_<arch>.deb (CPack's DEB generator), and
# its checks: validators, lintian, the licences (reuse lint), the hardening of the programs
# (hardening-check), and the programs run from the package's files (tools/validar-paquete.sh says
# what passes). The package is built in a folder of its own with Debian's hardening flags, all of
# them (dpkg-buildflags: fortified calls, stack protector, PIE, full RELRO and BIND_NOW), and only
# what it installs is built there; the normal build keeps its own flags.
BUILD_PAQUETE ?= build-paquete
PAQUETE_OBJETIVOS = vorteza vorteza-sim vorteza_bitmaps vorteza_escenario vorteza_sonidos vorteza_iconos \
                    vorteza_comprimidos
BANDERAS_DEBIAN = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
configure-package: deps
	@$(CONFIGURAR) paquete -B $(BUILD_PAQUETE) \
	    -DCMAKE_CXX_FLAGS="$$($(BANDERAS_DEBIAN) CPPFLAGS) $$($(BANDERAS_DEBIAN) CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$($(BANDERAS_DEBIAN) LDFLAGS)" >/dev/null

package: configure-package
	@cmake --build $(BUILD_PAQUETE) -j $(JOBS) --target $(PAQUETE_OBJETIVOS)
	@cd $(BUILD_PAQUETE) && cpack -G DEB > cpack.log 2>&1 || { cat cpack.log; exit 1; }
	@grep -E "package: .* generated" $(BUILD_PAQUETE)/cpack.log

package-check: package
	@sh tools/validar-paquete.sh $(BUILD_PAQUETE)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer (the asan preset says
# which checks); leaks fail a test too.
configure-asan: deps
	@$(CONFIGURAR) asan -B $(BUILD_ASAN) >/dev/null

asan: configure-asan
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	@cd $(BUILD_ASAN) && { $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) > ctest.log 2>&1; rc=$$?; \
	    [ $$rc -eq 0 ] || cat ctest.log; grep -E "tests passed|tests failed" ctest.log | tail -1; exit $$rc; }

# A busy game played for PASOS steps, saved and opened every RECARGA, sanitized and plain
# (tools/soak.sh says what passes).
OBJETOS ?= 2000
PASOS   ?= 6000
RECARGA ?= 500
soak: configure-asan
	@OBJETOS=$(OBJETOS) PASOS=$(PASOS) RECARGA=$(RECARGA) WERROR=$(WERROR) sh tools/soak.sh

# The fuzz targets, each run for FUZZ_SECONDS from the committed seeds with the tag dictionary,
# after every input that ever found a fault (fuzz/regresiones). Any crash, leak, sanitizer report,
# input slower than a second or over 2 GB fails; the input is left as $(BUILD_FUZZ)/crash-*,
# leak-*, timeout-* or oom-*.
fuzz: deps
	@$(CONFIGURAR) fuzz -B $(BUILD_FUZZ) >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(BUILD_FUZZ)/corpus/$$t; \
	    echo "== $$t ($(FUZZ_SECONDS) s)"; \
	    $(SANITIZER_ENV) $(BUILD_FUZZ)/bin/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=1 -rss_limit_mb=2048 \
	        -dict=fuzz/vorteza.dict -artifact_prefix=$(BUILD_FUZZ)/ -print_final_stats=1 \
	        $(BUILD_FUZZ)/corpus/$$t fuzz/semillas/$$t $$(ls -d fuzz/regresiones/$$t 2>/dev/null) \
	        > $(BUILD_FUZZ)/$$t.log 2>&1 \
	        || { tail -60 $(BUILD_FUZZ)/$$t.log; exit 1; }; \
	    grep -E "stat::number_of_executed_units" $(BUILD_FUZZ)/$$t.log; \
	done

# The house style (.clang-format) over every C++ file the repository holds.
FUENTES_CPP = $$(git ls-files '*.cpp' '*.h')
format:
	@clang-format -i $(FUENTES_CPP)

# Fails, naming the files, when any of them is not in the house style.
format-check:
	@clang-format --dry-run -Werror $(FUENTES_CPP)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_PAQUETE) build-hostil
