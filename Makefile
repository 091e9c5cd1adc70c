# Spindle: `make play` opens the game, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all bootstrap build play test bench asan tsan clean

all: build

bootstrap:
	@bash scripts/bootstrap

$(BUILD)/Makefile: CMakeLists.txt
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: bootstrap $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/app/spindle $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do \
	  if [ -x "$$b" ] && [ -f "$$b" ]; then echo "== $$b"; "$$b" || exit 1; fi; \
	done

# Every test again under AddressSanitizer and UBSan, in a build of its own.
# Leak checks are off: the GL and D-Bus libraries leak at exit.
asan: bootstrap
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DSPINDLE_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The threading tests (work posted to the frame thread from several threads,
# log lines from other threads) under ThreadSanitizer, in a build of their own.
tsan: bootstrap
	cmake -S . -B $(BUILD)-tsan -DCMAKE_BUILD_TYPE=Debug -DSPINDLE_BUILD_BENCH=OFF -DSPINDLE_WITH_SDL=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
	cmake --build $(BUILD)-tsan -j $(JOBS) --target test_engine_core
	cd $(BUILD)-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ./tests/test_engine_core --gtest_filter='*FrameThread*'

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan
