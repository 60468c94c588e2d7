# Entry points. `make play` and `make test` set up a fresh Debian 12 machine on their own.
JOBS ?= $(shell nproc)
RELEASE := build/release

.PHONY: play test bench sanitize deps clean release

deps:
	@bash scripts/install-deps

$(RELEASE)/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset release

release: deps $(RELEASE)/build.ninja
	cmake --build --preset release -j $(JOBS)

play: release
	./$(RELEASE)/src/emberfold $(ARGS)

test: release
	ctest --preset release

bench: deps $(RELEASE)/build.ninja
	cmake --build --preset release -j $(JOBS) --target benchmarks
	@for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize

clean:
	rm -rf build
