# `make run` and `make test` do all set-up on a fresh Debian 12 machine: they install the
# missing packages of tools/debian-packages.txt, configure, build and then run.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench fuzz format art-sheet stage-sheet window-shot ui-shots settings-shots

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD)/build.ninja:
	@$(MAKE) --no-print-directory deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/nalia

test: build
	cmake --build $(BUILD) --target all_qmllint
	cmake --build $(BUILD) --target clang_syntax_check -j $(JOBS)
	bash tools/test-desktop.sh ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

# The fuzz targets of fuzz/, built with clang (libFuzzer, address and undefined-behaviour
# checks) in a build folder of their own, each then run for FUZZ_SECONDS from its seed corpus.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DNALIA_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)
	bash fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# One picture of every character and expression (build/art-sheet.png) and its small copy for the
# README (docs/art-sheet.png).
art-sheet: build
	cmake --build $(BUILD) --target nalia_art_sheet

# The main window in each staged scene of --uishot, for the README (docs/uishot/).
ui-shots: build
	bash tools/test-desktop.sh bash tools/ui-shots.sh $(BUILD)/bin/nalia

# The five characters on the stage, side by side, for the README (docs/stage-sheet.png).
stage-sheet: build
	bash tools/stage-sheet.sh $(BUILD) docs/stage-sheet.png

# The main window at 1280 × 800 with the sidebar shown, under Xvfb, for the README
# (docs/main-window.png).
window-shot: build
	bash tools/test-desktop.sh $(BUILD)/bin/nalia_window_shot docs/main-window.png 1280 800 dark

# The settings window's tabs, captured in the test desktop, for the README (docs/settings/).
settings-shots: build
	bash tools/test-desktop.sh bash tools/settings-shots.sh $(BUILD)/bin/nalia
