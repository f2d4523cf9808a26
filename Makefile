# Entry points: `make demo` and `make test` set up a fresh Debian 12 machine and run.
BUILD        ?= build
BUILD_TYPE   ?= RelWithDebInfo
# Debug information of the Linux builds: line tables only. Backtraces, gdb's frames and the
# sanitizers' reports still name file and line, and a fresh build takes about a third less time
# than with full debug information (DEBUG_INFO=-g gives it, with the variables).
DEBUG_INFO   ?= -g1
JOBS         ?= $(shell nproc)
# Empty: each fuzz target runs for its own default time (scripts/run-fuzzers).
FUZZ_SECONDS ?=
CMAKE_FLAGS  ?=
# The prefix the build is configured for: the package installs there. An installed tree works at
# any other prefix too (cmake --install build --prefix DIR).
PREFIX       ?= /usr

# The Windows build: cross-compiled with mingw-w64 into $(BUILD_WINDOWS), its tests run under Wine
# in a Wine prefix of its own there.
BUILD_WINDOWS ?= build-windows
# Optimised as the Linux build (-O2) but without debug information, which mingw-w64 is slow to
# compile and link.
WINDOWS_BUILD_TYPE ?= Release
WINE_PREFIX  ?= $(abspath $(BUILD_WINDOWS))/wine

# Debian's hardening flags, from dpkg-buildflags, for the build that `make package` packs (the
# default build/): fortified calls of the C library, the strong stack protector, format checks,
# and read-only relocations bound at start (relro, bindnow; PIE is the compiler's default). The
# build type gives the optimisation and the debug information, so -g -O2 are left out; paths stay
# as they are for the debugger. A Debug build goes without fortify, which needs optimisation.
comma        := ,
HARDENING    ?= hardening=+all$(if $(filter Debug,$(BUILD_TYPE)),$(comma)-fortify) \
	reproducible=-fixfilepath,-fixdebugpath
buildflags = $(shell DEB_BUILD_MAINT_OPTIONS="$(HARDENING)" DEB_CXXFLAGS_MAINT_STRIP="-g -O2" \
	dpkg-buildflags --get $(1))

.PHONY: all deps configure build test demo fuzz asan bench format format-check clean package \
	package-test windows-deps windows test-windows

all: build

deps:
	@scripts/install-deps

configure: deps
	@command -v dpkg-buildflags >/dev/null || { echo "configure: no dpkg-buildflags" >&2; exit 1; }
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	  -DCMAKE_CXX_FLAGS="$(call buildflags,CPPFLAGS) $(call buildflags,CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(call buildflags,LDFLAGS)" \
	  -DCMAKE_SHARED_LINKER_FLAGS="$(call buildflags,LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$(call buildflags,LDFLAGS)" \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG" \
	  -DCMAKE_CXX_FLAGS_DEBUG="$(DEBUG_INFO)" $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

demo: build
	@scripts/demo $(BUILD)

# The Debian package, into $(BUILD)/package/.
package: build
	rm -rf $(BUILD)/package
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/package
	lintian --allow-root $(BUILD)/package/*.deb

# Installs the package on this machine, runs it and removes it again: kept out of `make test`
# because it changes the machine.
package-test: package
	scripts/package-test $(BUILD)/package/*.deb $(BUILD)

# Qt-free tests once more with AddressSanitizer and UndefinedBehaviorSanitizer, built with clang
# (as the fuzz targets are): it builds them in two thirds of GCC's time.
asan: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTECTOPLAN_SANITIZE=ON -DTECTOPLAN_WITH_UI=OFF \
	  -DCMAKE_CXX_FLAGS_DEBUG="$(DEBUG_INFO)"
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) -LE ui

# libFuzzer targets, built with clang, each run on its seed corpus: the metafile, cutting-program
# reader and project-file targets 600 s, the others 60 s, or every one FUZZ_SECONDS seconds; as
# many at once as the machine has processors (FUZZ_JOBS).
fuzz: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTECTOPLAN_FUZZ=ON -DTECTOPLAN_WITH_UI=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG"
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

# Benchmarks in a Release build of their own, then the whole-process time of the unattended run,
# alone and against the durable copy of its own output.
bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTECTOPLAN_BENCH=ON \
	  -DTECTOPLAN_TESTS=OFF -DTECTOPLAN_WITH_UI=ON
	cmake --build build-bench -j $(JOBS) --target benchmarks
	build-bench/bench/bench_generator
	build-bench/bench/bench_readers
	build-bench/bench/bench_preview
	build-bench/bench/bench_advice
	for project in examples/gutter.tcj bench/gutter-100000.tcj; do \
	  echo "$$project:"; \
	  xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/bench_window_latency $$project 9; \
	done
	scripts/time-unattended build-bench
	bench/unattended-vs-copy.sh build-bench

windows-deps:
	@scripts/install-deps --windows

# tectoplan.exe (the window), tectoplan-cli.exe (the same program for scripts), tectoplan-view.exe,
# the pictures, the MSI installer and the cross-built tests. The toolchain file is given through
# the environment: CMake reads it only when it makes the build tree, and would call a -D for it
# unused on every later run.
windows: windows-deps
	CMAKE_TOOLCHAIN_FILE=$(abspath cmake/mingw-w64-x86_64.cmake) \
	  cmake -S . -B $(BUILD_WINDOWS) -G Ninja -DCMAKE_BUILD_TYPE=$(WINDOWS_BUILD_TYPE) \
	  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG"
	cmake --build $(BUILD_WINDOWS) -j $(JOBS)

# The tests under Wine (the window's under Xvfb, the installer in a Wine prefix of its own), the
# skipped cases by name, then every example and golden project through the Windows programs
# against the Linux program.
test-windows: windows build
	scripts/wine-prefix $(WINE_PREFIX)
	rm -rf $(BUILD_WINDOWS)/gtest-results
	@# One Xvfb for the whole run: every Wine process of the prefix shares its desktop.
	WINEPREFIX=$(WINE_PREFIX) WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" TECTOPLAN_TEST_DISPLAY=1 \
	  xvfb-run -a -s "-screen 0 1280x1024x24" \
	  ctest --test-dir $(BUILD_WINDOWS) --output-on-failure -j $(JOBS)
	@# ctest counts a program whose cases were skipped as passed: the skipped cases by name.
	scripts/gtest-skips $(BUILD_WINDOWS)/gtest-results
	WINEPREFIX=$(WINE_PREFIX) WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
	  scripts/windows-compare $(BUILD) $(BUILD_WINDOWS)

# Every tracked C++ file in the style of .clang-format; format-check (run by CI) only reports.
format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-bench $(BUILD_WINDOWS)
