# The two commands of the README: `make run` and `make test`. Both install what is missing
# (Debian packages only), configure and build into build/.
SHELL := /bin/bash
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all deps build run test install clean bench

all: build

deps:
	@./tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/tavrel

test: build
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)

# Sanitizer build of the whole test suite, in its own folder.
ASAN_BUILD ?= build-asan
.PHONY: test-asan fuzz
test-asan: deps
	@[ -f $(ASAN_BUILD)/CMakeCache.txt ] || cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_SANITIZE=ON -DTAVREL_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	ctest --test-dir $(ASAN_BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# libFuzzer targets built with clang; each runs FUZZ_SECONDS on a copy of its seed corpus.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_TARGETS = FuzzNumberSyntax:number FuzzParseNumber:parse FuzzPaste:paste FuzzSolve:solve
fuzz: deps
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_FUZZ=ON -DTAVREL_GUI=OFF -DTAVREL_TESTS=OFF -DTAVREL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@set -e; for pair in $(FUZZ_TARGETS); do \
	  target=$${pair%%:*}; seeds=$${pair##*:}; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$seeds; \
	  echo "== $$target ($(FUZZ_SECONDS) s)"; \
	  $(FUZZ_BUILD)/bin/$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$seeds fuzz/corpus/$$seeds 2>&1 | tail -n 12; \
	  test $${PIPESTATUS[0]} -eq 0; \
	done

# Benchmarks of the release build: every bench/ executable (medians of BENCH_REPS runs), then
# tavrel-solve and the numpy pipeline side by side as whole processes (skipped with a note when
# numpy is not installed; it is no dependency of the build or the tests).
BENCH_REPS ?= 5
bench: build
	@set -eo pipefail; for b in $(BUILD)/bin/bench_*; do \
	  echo "== $$(basename $$b)"; \
	  $$b --benchmark_repetitions=$(BENCH_REPS) --benchmark_display_aggregates_only=true 2>&1 | grep -E '_median|^Run|^Load'; \
	done
	bench/compare.sh $(BUILD)/bin/tavrel-solve
