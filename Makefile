# The two commands of the README: `make run` and `make test`. Both install what is missing
# (Debian packages only), configure and build into build/. The other targets are the checks CI
# runs (.ci/run), each in its own build folder.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
# CI sets WERROR=ON; a newer compiler's new warning should not stop a user's build.
WERROR ?= OFF

.PHONY: all deps build run test install clean bench test-asan test-debug test-tsan fuzz format-check \
  windows test-windows windows-zip windows-installer coverage soak fuzz-long

all: build

# `make deps` installs what build/ and the tests need; deps-NAME what a check adds to that.
deps:
	@./tools/install-deps.sh
deps-%:
	@./tools/install-deps.sh $*

# Every build folder: its folder and its CMake flags.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
ASAN_BUILD ?= build-asan
# The sanitized build keeps the assertions (no NDEBUG), so that CI needs no separate Debug run.
ASAN_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g' \
  -DTAVREL_SANITIZE=ON -DTAVREL_BENCH=OFF
DEBUG_BUILD ?= build-debug
DEBUG_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DTAVREL_BENCH=OFF
TSAN_BUILD ?= build-tsan
TSAN_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_TSAN=ON -DTAVREL_GUI=OFF -DTAVREL_BENCH=OFF
FUZZ_BUILD ?= build-fuzz
FUZZ_FLAGS = -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_FUZZ=ON \
  -DTAVREL_GUI=OFF -DTAVREL_TESTS=OFF -DTAVREL_BENCH=OFF
COVERAGE_BUILD ?= build-coverage
# The counters are updated atomically: the threaded code's would otherwise lose counts, even
# turn negative, which gcovr refuses.
COVERAGE_FLAGS = -DCMAKE_BUILD_TYPE=Debug '-DCMAKE_CXX_FLAGS=--coverage -fprofile-update=atomic' \
  -DCMAKE_EXE_LINKER_FLAGS=--coverage -DTAVREL_BENCH=OFF -DTAVREL_FUZZ_REPLAY=ON
# The Windows build's tests compare its tavrel-solve with build/'s, byte for byte.
WIN_BUILD ?= build-win
# GMP, MPFR and FLINT for it come from tools/mingw-libs.sh's cache, outside the build folders;
# the prefix is asked for once, when a Windows target first needs it.
WIN_LIBS = $(eval WIN_LIBS := $$(shell tools/mingw-libs.sh --print))$(WIN_LIBS)
WIN_FLAGS = -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/tools/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DTAVREL_NATIVE_SOLVE=$(CURDIR)/$(BUILD)/bin/tavrel-solve -DTAVREL_MINGW_LIBS=$(WIN_LIBS)

# $(call configure,FOLDER,FLAGS[,TARGET]) configures FOLDER and builds it (only TARGET if given). The flags it was configured
# with are kept in FOLDER/.cmake-flags; when they differ, the cache is made afresh (objects stay,
# and only what the new flags change is rebuilt).
define configure
	@stamp='$(subst ','\'',$(strip $(2) -DTAVREL_WERROR=$(WERROR)))'; \
	if [ ! -f $(1)/CMakeCache.txt ]; then \
	  cmake -S . -B $(1) $(2) -DTAVREL_WERROR=$(WERROR); \
	elif [ "$$(cat $(1)/.cmake-flags 2>/dev/null)" != "$$stamp" ]; then \
	  echo "== $(1): flags changed, configuring afresh"; \
	  cmake --fresh -S . -B $(1) $(2) -DTAVREL_WERROR=$(WERROR); \
	fi && printf '%s\n' "$$stamp" > $(1)/.cmake-flags
	cmake --build $(1) -j $(JOBS) $(if $(3),--target $(3))
endef

# $(call ctest,FOLDER) runs FOLDER's tests. A test with no timeout of its own gets
# TEST_TIMEOUT seconds, so that a stuck test fails instead of hanging the run (the slowest,
# under ThreadSanitizer on two busy cores, takes about a minute).
TEST_TIMEOUT ?= 300
ctest = ctest --test-dir $(1) --output-on-failure --no-tests=error --timeout $(TEST_TIMEOUT) -j $(JOBS)

build: deps
	$(call configure,$(BUILD),$(CMAKE_FLAGS))

run: build
	$(BUILD)/bin/tavrel

test: build
	$(call ctest,$(BUILD))

# The desktop program on a bare X server: typed in from a freshly opened window without a click,
# solved, and the solution read back from the clipboard. SHOTS=dir also saves screenshots.
SHOTS ?=
.PHONY: test-xvfb
test-xvfb: build
	@./tools/install-deps.sh xvfb $(if $(SHOTS),shots)
	tests/xvfb/typing.sh $(BUILD)/bin/tavrel $(SHOTS)

PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(DEBUG_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(WIN_BUILD) \
	  $(COVERAGE_BUILD)

# The suite with AddressSanitizer and UndefinedBehaviorSanitizer, assertions on.
test-asan: deps
	$(call configure,$(ASAN_BUILD),$(ASAN_FLAGS))
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	$(call ctest,$(ASAN_BUILD))

# The suite without NDEBUG, so that its assertions run.
test-debug: deps
	$(call configure,$(DEBUG_BUILD),$(DEBUG_FLAGS))
	$(call ctest,$(DEBUG_BUILD))

# The suite with ThreadSanitizer, without the GUI tests (the toolkit is not built for it).
test-tsan: deps
	$(call configure,$(TSAN_BUILD),$(TSAN_FLAGS))
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 $(call ctest,$(TSAN_BUILD))

# libFuzzer targets built with clang; each runs FUZZ_SECONDS on a copy of its seed corpus.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS = FuzzNumberSyntax:number FuzzParseNumber:parse FuzzPaste:paste FuzzPasteRules:rules \
  FuzzSolve:solve FuzzToolInput:input FuzzOracle:oracle
fuzz: deps deps-fuzz
	$(call configure,$(FUZZ_BUILD),$(FUZZ_FLAGS))
	@set -e; for pair in $(FUZZ_TARGETS); do \
	  target=$${pair%%:*}; seeds=$${pair##*:}; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$seeds; \
	  echo "== $$target ($(FUZZ_SECONDS) s)"; \
	  $(FUZZ_BUILD)/bin/$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$seeds fuzz/corpus/$$seeds 2>&1 | tail -n 12; \
	  test $${PIPESTATUS[0]} -eq 0; \
	done

# Each fuzz target for FUZZ_LONG_SECONDS, growing its corpus in build-fuzz/corpus.
FUZZ_LONG_SECONDS ?= 600
fuzz-long:
	$(MAKE) fuzz FUZZ_SECONDS=$(FUZZ_LONG_SECONDS)

# Line and branch coverage per folder: the fuzz corpora alone (fuzz/corpus and what build-fuzz/
# has grown), then with the suite; the details, line by line and branch by branch, in
# build-coverage/html-fuzz/index.html and build-coverage/html/index.html.
# A compiler cache that makes source paths relative would leave gcov notes that gcovr cannot
# resolve in the objects of nested folders: ccache keeps them absolute here.
coverage: export CCACHE_BASEDIR :=
# Unoptimized, with atomic counters, on a busy machine the longest tests take several times as
# long as in the release build.
coverage: TEST_TIMEOUT = 1500
coverage: deps deps-coverage
	$(call configure,$(COVERAGE_BUILD),$(COVERAGE_FLAGS))
	find $(COVERAGE_BUILD) -name '*.gcda' -delete
	@set -e; for pair in $(FUZZ_TARGETS); do \
	  target=$${pair%%:*}; seeds=$${pair##*:}; \
	  echo "== $$target"; \
	  $(COVERAGE_BUILD)/bin/$$target fuzz/corpus/$$seeds $$(ls -d $(FUZZ_BUILD)/corpus/$$seeds 2>/dev/null); \
	done
	tools/coverage-report.sh $(COVERAGE_BUILD) "the fuzz corpora" $(COVERAGE_BUILD)/html-fuzz
	$(call ctest,$(COVERAGE_BUILD))
	tools/coverage-report.sh $(COVERAGE_BUILD) "the suite and the fuzz corpora" $(COVERAGE_BUILD)/html

# The threaded tests SOAK_REPEAT times, shuffled, on one core, two and all, beside as many busy
# processes (tools/soak.sh); CI runs a few repetitions.
SOAK_REPEAT ?= 200
soak: build
	tools/soak.sh $(BUILD) $(SOAK_REPEAT)

# 64-bit Windows: tavrel-solve.exe and the tests, cross-built with mingw-w64 into build-win/,
# after the libraries they link (built once, then reused from the cache).
windows: deps deps-windows
	JOBS=$(JOBS) tools/mingw-libs.sh
	$(call configure,$(WIN_BUILD),$(WIN_FLAGS))
	tools/licence-folder.sh $(WIN_BUILD) $(WIN_LIBS)

# The Windows tests under Wine, in prefixes of their own under build-win/wine/ (one for each
# locale), among them the comparison with build/'s tavrel-solve and the installer's install
# and uninstall; the prefixes' Wine servers are ended afterwards, whatever the result.
WINE_LOCALES = C ru_RU.UTF-8
test-windows: windows windows-installer
	$(call configure,$(BUILD),$(CMAKE_FLAGS),tavrel-solve)
	@status=0; $(call ctest,$(WIN_BUILD)) || status=$$?; \
	for locale in $(WINE_LOCALES); do \
	  TAVREL_WINE_ROOT=$(CURDIR)/$(WIN_BUILD)/wine tools/wine-run.sh --locale $$locale --stop; \
	done; exit $$status

# The Windows packages carry the programs stripped, README.txt and the folder of the licences
# of the libraries they link, whole (WIN_LICENCES, made by the windows target).
WIN_LICENCES ?= $(WIN_BUILD)/licences

# tavrel-<version>-win64.zip in build-win/: the programs, a short text about them, and the
# licence folder of the libraries they link.
windows-zip: windows
	@set -e; stage=$(WIN_BUILD)/zip; \
	version=$$(tools/windows-stage.sh $(WIN_BUILD) $$stage $(WIN_LICENCES)); \
	zip=$(WIN_BUILD)/tavrel-$$version-win64.zip; rm -f $$zip; \
	(cd $$stage && zip -q -X -r ../$$(basename $$zip) .); \
	rm -rf $$stage; echo "$$zip"; unzip -l $$zip

# tavrel-<version>-win64-setup.exe in build-win/: the same files in an installer made with NSIS
# (data/tavrel.nsi), for the user alone, without administrator rights.
windows-installer: windows deps-installer
	@set -e; stage=$(WIN_BUILD)/installer; \
	version=$$(tools/windows-stage.sh $(WIN_BUILD) $$stage $(WIN_LICENCES)); \
	setup=$(WIN_BUILD)/tavrel-$$version-win64-setup.exe; \
	makensis -V2 -WX -DSTAGE=$(CURDIR)/$$stage -DVERSION=$$version -DOUTFILE=$(CURDIR)/$$setup data/tavrel.nsi; \
	rm -rf $$stage; echo "$$setup"

# Every tracked C++ source as .clang-format lays it out (the generated table excepted: it is
# not .cpp or .h).
format-check: deps-format
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# Benchmarks of the release build: every bench/ executable (medians of BENCH_REPS runs), then
# tavrel-solve and the numpy pipeline side by side as whole processes (skipped with a note when
# numpy is not installed; it is no dependency of the build or the tests).
BENCH_REPS ?= 5
bench: build
	@echo "load: $$(uptime)"
	@set -eo pipefail; for b in $(BUILD)/bin/bench_*; do \
	  echo "== $$(basename $$b)"; \
	  $$b --benchmark_repetitions=$(BENCH_REPS) --benchmark_display_aggregates_only=true 2>&1 | grep -E '_median|^Run|^Load'; \
	done
	bench/compare.sh $(BUILD)/bin/tavrel-solve
	@if [ -x $(BUILD)/bin/window_bench ] && command -v xvfb-run > /dev/null; then \
	  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24" $(BUILD)/bin/window_bench 2> /dev/null; \
	else echo "window: skipped (needs the GUI build and xvfb-run)"; fi
