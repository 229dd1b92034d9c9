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

.PHONY: all deps configure build run test bench install clean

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

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLORY_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target vellory_benchmarks
	@# Headless like the tests; a benchmark that reports an error (a wrong count or value) fails the run.
	@status=0; for b in build-bench/bench/*_bench; do \
	  [ -x "$$b" ] || continue; \
	  out=$$(mktemp); { QT_QPA_PLATFORM=offscreen "$$b"; echo "exit status $$?"; } 2>&1 | tee "$$out"; \
	  if ! grep -q '^exit status 0$$' "$$out" || grep -q 'ERROR OCCURRED' "$$out"; then echo "$$b failed"; status=1; fi; \
	  rm -f "$$out"; \
	done; exit $$status

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf build build-asan build-bench
