# Vellory: the two everyday commands are `make run` and `make test`.
SANITIZE ?= 0
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-asan
CMAKE_EXTRA := -DVELLORY_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD_DIR ?= build
CMAKE_EXTRA := -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Where `make install` puts the program: the user's own folders unless told otherwise.
PREFIX ?= $(HOME)/.local

# `make fuzz`: the fuzz targets built with clang and libFuzzer in build-fuzz/, each run for
# FUZZ_SECONDS (FUZZ_TARGETS picks some; FUZZ_JOBS runs that many at once, one core each).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?= $(shell sed -n '/^set(VELLORY_FUZZ_TARGETS/,/)/p' fuzz/CMakeLists.txt | sed 's/set(VELLORY_FUZZ_TARGETS//; s/)//')
FUZZ_MAX_LEN ?= 4194304

.PHONY: all deps configure build run test bench install clean fuzz fuzz-build

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_EXTRA)

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_EXTRA)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/vellory

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

# `make bench`: each benchmark program may run this many seconds; one that runs longer is
# stopped and fails the run. Every run works in a private temporary folder of its own.
BENCH_TIME_LIMIT ?= 1200

bench: deps
	@scripts/install-deps bench
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLORY_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target vellory_benchmarks
	@# Headless like the tests; a benchmark that reports an error (a wrong count or value),
	@# ends badly or runs past its time fails the run. The machine's load is shown before
	@# and after each, since the figures are only as quiet as the machine, and each
	@# benchmark's seconds from start to end.
	@# Each benchmark runs on one processor, with the programs it starts, so that a goal's
	@# work and its baseline (sqlite3, the reference, a fresh process's rounds) see the
	@# same processor: the least contended as it starts (bench/quiet_processor.py says
	@# why, and prints its probe's times there and on the slowest).
	@status=0; dir=$$(mktemp -d "$${TMPDIR:-/tmp}/vellory-bench-XXXXXX") || exit 1; \
	trap 'rm -rf "$$dir"' EXIT; \
	for b in build-bench/bench/*_bench; do \
	  [ -x "$$b" ] || continue; \
	  out=$$(mktemp "$$dir/output-XXXXXX"); \
	  pin=; pick=$$(python3 bench/quiet_processor.py 2>/dev/null); cpu=$${pick%% *}; probe=$${pick#* }; \
	  if command -v taskset >/dev/null && [ -n "$$cpu" ]; then pin="taskset -c $$cpu"; fi; \
	  echo "== $$b (load $$(cut -d' ' -f1-3 /proc/loadavg)$${pin:+, on processor $$cpu: probe $${probe%% *} ms, the slowest $${probe#* } ms})"; \
	  start=$$(date +%s); \
	  { VELLORY_BENCH_DIR="$$dir" QT_QPA_PLATFORM=offscreen timeout --kill-after=30 $(BENCH_TIME_LIMIT) $$pin "$$b"; \
	    echo "exit status $$?"; } 2>&1 | tee "$$out"; \
	  echo "== $$b done in $$(( $$(date +%s) - start )) s (load $$(cut -d' ' -f1-3 /proc/loadavg))"; \
	  if grep -q '^exit status 124$$' "$$out"; then echo "$$b ran past $(BENCH_TIME_LIMIT) s"; fi; \
	  if ! grep -q '^exit status 0$$' "$$out" || grep -q 'ERROR OCCURRED' "$$out"; then echo "$$b failed"; status=1; fi; \
	done; exit $$status

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

fuzz-build:
	@scripts/install-deps fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVELLORY_FUZZ=ON -DCMAKE_BUILD_TYPE=None \
	  "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS=-O1 -gline-tables-only"
	ASAN_OPTIONS=detect_leaks=0 cmake --build build-fuzz -j $(JOBS) \
	  $(addprefix --target vellory_fuzz_,$(FUZZ_TARGETS))

fuzz: fuzz-build
	@printf '%s\n' $(FUZZ_TARGETS) | xargs -P $(FUZZ_JOBS) -I{} \
	  scripts/run-fuzzer build-fuzz {} $(FUZZ_SECONDS) $(FUZZ_MAX_LEN)

clean:
	rm -rf build build-asan build-bench build-fuzz
