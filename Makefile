# Front door for the whole project: `make run` plays, `make test` checks.
BUILD     ?= build
BUILD_ASAN ?= build-asan
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@sh tools/instalar-dependencias.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/vorteza

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target vorteza-bench
	$(BUILD)/bin/vorteza-bench

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
