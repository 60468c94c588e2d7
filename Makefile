# Entry points. `make play` and `make test` set up a fresh Debian 12 machine on their own.
JOBS ?= $(shell nproc)
RELEASE := build/release

.PHONY: play game test bench sanitize tsan deps clean release fuzz fuzz-ci fuzz-build package install-check lint

deps:
	@bash scripts/install-deps

$(RELEASE)/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset release

release: deps $(RELEASE)/build.ninja
	cmake --build --preset release -j $(JOBS)

# The game alone (no tests, benchmarks or fuzz targets), always at build/release/src/emberfold.
game: deps $(RELEASE)/build.ninja
	cmake --build --preset release -j $(JOBS) --target emberfold

play: game
	./$(RELEASE)/src/emberfold $(ARGS)

test: release
	ctest --preset release

# A .deb of the release build in build/release/package/.
package: release
	cd $(RELEASE) && cpack -G DEB

# Installs into a scratch prefix, runs the installed game from another folder, builds the .deb.
install-check: release
	bash scripts/check-install

bench: deps $(RELEASE)/build.ninja
	cmake --build --preset release -j $(JOBS) --target benchmarks
	@for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize
	@# The autoplay bot over all of restaurant 1, under the same sanitizers.
	tmp=$$(mktemp -d) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ./build/sanitize/src/emberfold play --bot --restaurant 1 --levels 1-40 --data-dir $$tmp > $$tmp/bot.txt; \
	  status=$$?; tail -n 3 $$tmp/bot.txt; rm -rf $$tmp; exit $$status

# The thread sanitizer over the stand-ins' tests and the ad layer's chaos test: only those are built.
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS) --target services_tests ad_chaos_tests saved_game_tsan_tests
	ctest --preset tsan

# libFuzzer over every reader of outside text (clang build in build/fuzz); FUZZ_SECONDS per target.
FUZZ_SECONDS ?= 60

fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_SECONDS)

fuzz-ci:
	$(MAKE) fuzz FUZZ_SECONDS=10

# clang-format over the sources, clang-tidy over the files changed since main.
lint:
	bash scripts/lint

clean:
	rm -rf build
