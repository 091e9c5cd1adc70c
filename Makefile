# Spindle: `make play` opens the game, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all bootstrap bootstrap-arm64 build play test test-arm64 bench asan tsan fuzz soak clean web web-serve test-web bench-web

all: build

bootstrap:
	@bash scripts/bootstrap

bootstrap-arm64:
	@bash scripts/bootstrap arm64

$(BUILD)/Makefile: CMakeLists.txt
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: bootstrap $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/app/spindle $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every benchmark runs; one that fails (a Google Benchmark program fails when
# one of its benchmarks skips with an error) fails the target, named at the end.
bench: build
	@failed=""; for b in $(BUILD)/bench/bench_*; do \
	  if [ -x "$$b" ] && [ -f "$$b" ]; then echo "== $$b"; "$$b" || failed="$$failed $$(basename $$b)"; fi; \
	done; \
	if [ -n "$$failed" ]; then echo "make bench: failed:$$failed"; exit 1; fi

# Every test again under AddressSanitizer and UBSan, in a build of its own.
# Leak checks are off: the GL and D-Bus libraries leak at exit.
ASAN_CONFIGURE = cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DSPINDLE_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
asan: bootstrap
	$(ASAN_CONFIGURE)
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The soak, in the ASan build: the whole game played headless by a seeded
# random player for SOAK_FRAMES frames (fails on a crash, a logged error, a
# sanitizer report, an object or routine that outlives its scene, or live
# allocations that grow), upright with ads that mostly fill and again on its
# side (SOAK_LANDSCAPE) with scarce ads (SOAK_LANDSCAPE_FILL), then the real
# game killed SOAK_KILLS times while it saves. `make test` runs a short form
# of each.
SOAK_FRAMES ?= 200000
SOAK_SEED ?= 17
SOAK_LANDSCAPE ?= 960x540
SOAK_LANDSCAPE_FILL ?= 0.3
SOAK_KILLS ?= 100
soak: bootstrap
	$(ASAN_CONFIGURE)
	cmake --build $(BUILD)-asan -j $(JOBS) --target spindle_soak test_kill spindle
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  $(BUILD)-asan/tests/soak/spindle_soak --seed $(SOAK_SEED) --frames $(SOAK_FRAMES)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  $(BUILD)-asan/tests/soak/spindle_soak --seed $(SOAK_SEED) --frames $(SOAK_FRAMES) \
	  --window $(SOAK_LANDSCAPE) --fill $(SOAK_LANDSCAPE_FILL)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 SPINDLE_KILLS=$(SOAK_KILLS) \
	  SPINDLE_KILL_SECONDS=240 $(BUILD)-asan/tests/soak/test_kill

# The threading tests (work posted to the frame thread from several threads,
# log lines from other threads, the ad networks' delivery threads, and every
# ad test, whose networks notify on threads of their own) under
# ThreadSanitizer, in a build of their own.
tsan: bootstrap
	cmake -S . -B $(BUILD)-tsan -DCMAKE_BUILD_TYPE=Debug -DSPINDLE_BUILD_BENCH=OFF -DSPINDLE_WITH_SDL=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
	cmake --build $(BUILD)-tsan -j $(JOBS) --target test_engine_core test_adsim test_ads
	cd $(BUILD)-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ./tests/test_engine_core --gtest_filter='*FrameThread*'
	cd $(BUILD)-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ./tests/test_adsim
	cd $(BUILD)-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ./tests/test_ads

# libFuzzer on every reader of outside input, FUZZ_SECONDS each, under
# AddressSanitizer, built with clang in a build of its own (clang 14 cannot
# build the coroutine code with both coverage and UBSan, so UBSan is left
# to `make asan`). Each
# target starts from its seed corpus in fuzz/corpus/<target>; what it finds
# goes to $(BUILD)-fuzz/corpus, and a crash is written as crash-* and stops.
# Inputs are up to 64 KiB, but those of FUZZ_LARGE_TARGETS reach 1 MiB (the
# size of an object of tens of thousands of keys).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = saved_levels preferences levels tools script piece_file piece_export text_table ad_table \
  font png json_large
FUZZ_LARGE_TARGETS = json_large
fuzz: SHELL := /bin/bash
fuzz:
	@bash scripts/bootstrap fuzz
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSPINDLE_WITH_SDL=OFF -DSPINDLE_BUILD_TESTS=OFF -DSPINDLE_BUILD_BENCH=OFF -DSPINDLE_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address"
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD)-fuzz/corpus/$$t $(BUILD)-fuzz/crashes/$$t; \
	  maxlen=65536; [[ " $(FUZZ_LARGE_TARGETS) " == *" $$t "* ]] && maxlen=1048576; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s, inputs up to $$maxlen bytes"; \
	  $(BUILD)-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=$$maxlen -print_final_stats=1 \
	    -artifact_prefix=$(BUILD)-fuzz/crashes/$$t/ $(BUILD)-fuzz/corpus/$$t fuzz/corpus/$$t 2>&1 \
	    | grep -E "^(Done|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)|artifact" ; \
	  [ $${PIPESTATUS[0]} -eq 0 ] || exit 1; \
	done

# The headless game and every headless test again for 64-bit ARM, in a build
# of their own: Debian's cross compiler builds them, qemu runs them (ctest
# goes through the emulator; scripts/bootstrap arm64 installs both and the
# arm64 libraries). The host's spindle is built too: a test plays the same
# replay on both and compares their dumps.
test-arm64: bootstrap-arm64 $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target spindle
	cmake -S . -B $(BUILD)-arm64 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake \
	  -DSPINDLE_WITH_SDL=OFF -DSPINDLE_BUILD_BENCH=OFF -DSPINDLE_HOST_SPINDLE=$(abspath $(BUILD))/app/spindle
	cmake --build $(BUILD)-arm64 -j $(JOBS)
	cd $(BUILD)-arm64 && ctest --output-on-failure -j $(JOBS)

# The game in a browser: emscripten builds it (without threads) into
# build-web/ and the site is assembled in build-web/site/: the page
# (web/assemble.py adds it; a plain page of cmake/web's own without it), spindle.js,
# spindle.wasm, spindle.data (the assets) and version.txt (the commit). The
# libraries come from Debian's source packages, built once into
# build-web/deps by `scripts/bootstrap web`. Debian's emscripten runs its
# tools with Debian's node modules.
WEB_BUILD = build-web
WEB_PORT ?= 8080
export NODE_PATH ?= /usr/share/nodejs
web:
	@bash scripts/bootstrap web
	@[ -f $(WEB_BUILD)/CMakeCache.txt ] || emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DSPINDLE_BUILD_TESTS=OFF -DSPINDLE_BUILD_BENCH=OFF
	cmake --build $(WEB_BUILD) -j $(JOBS)
	rm -rf $(WEB_BUILD)/site && mkdir -p $(WEB_BUILD)/site
	cp $(WEB_BUILD)/app/spindle.js $(WEB_BUILD)/app/spindle.wasm $(WEB_BUILD)/app/spindle.data $(WEB_BUILD)/site/
	git describe --always --dirty 2>/dev/null >$(WEB_BUILD)/site/version.txt || echo unknown >$(WEB_BUILD)/site/version.txt
	if [ -f web/assemble.py ]; then python3 web/assemble.py $(WEB_BUILD)/site; else cp cmake/web/index.html $(WEB_BUILD)/site/; fi
	@echo "make web: the site is in $(WEB_BUILD)/site ($$(cat $(WEB_BUILD)/site/version.txt))"

# Serves the site on this machine only: http://127.0.0.1:$(WEB_PORT)/
web-serve: web
	cd $(WEB_BUILD)/site && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The web build's dumps and exports against the native build's, byte for
# byte (every shipped replay, a piece's OBJ, MTL and STL), then the browser test.
test-web: web $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target spindle
	bash tests/webdump/web_matches_native.sh $(BUILD)/app/spindle $(WEB_BUILD)/app/spindle_node.js
	if [ -f tests/web/browser_test.js ]; then node tests/web/browser_test.js; fi

# The web build's goals in headless Chromium as a phone, beside the native
# bench_lathe's figures; it prints figures and fails on no time.
bench-web: web $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target bench_lathe
	node tests/web/bench.js

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan $(BUILD)-fuzz $(BUILD)-arm64
