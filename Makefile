# Front door for the whole project: `make run` plays, `make test` checks.
BUILD     ?= build
BUILD_ASAN ?= build-asan
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = FuzzCrearObjeto FuzzEspacio FuzzEscenario FuzzJuego FuzzNumero
SANITIZERS = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer

.PHONY: all deps configure build run test bench asan fuzz clean

all: build

deps:
	@sh tools/instalar-dependencias.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/vorteza

# CTest's own summary comes last, after the list of skipped tests it prints below it.
test: build
	@cd $(BUILD) && { ctest --output-on-failure -j $(JOBS) > ctest.log 2>&1; rc=$$?; cat ctest.log; \
	    grep -E "tests passed|tests failed" ctest.log | tail -1; exit $$rc; }

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target vorteza-bench
	$(BUILD)/bin/vorteza-bench

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$(SANITIZERS) -O1" \
	    -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZERS)" >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	@cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The fuzz targets, each run for FUZZ_SECONDS from the committed seeds with the tag dictionary.
fuzz: deps
	@cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	    -DVORTEZA_FUZZ=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(BUILD_FUZZ)/corpus/$$t && cp -n fuzz/semillas/$$t/* $(BUILD_FUZZ)/corpus/$$t/ 2>/dev/null; \
	    echo "== $$t ($(FUZZ_SECONDS) s)"; \
	    $(BUILD_FUZZ)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=1 -rss_limit_mb=2048 \
	        -dict=fuzz/vorteza.dict -artifact_prefix=$(BUILD_FUZZ)/ -print_final_stats=1 \
	        $(BUILD_FUZZ)/corpus/$$t fuzz/semillas/$$t 2>$(BUILD_FUZZ)/$$t.log \
	        || { tail -40 $(BUILD_FUZZ)/$$t.log; exit 1; }; \
	    grep -E "stat::number_of_executed_units" $(BUILD_FUZZ)/$$t.log; \
	done

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
