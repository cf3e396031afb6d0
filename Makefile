# make run  - install what is missing, build the program and the simulator
#             only (no test program), and start the program on a simulated
#             charger next to the example files (scripts/demo.sh); without a
#             display, a 20 s run under Xvfb that saves build/demo.png
# make test - install what is missing, build everything, run every test
# make translations - bring translations/*.ts up to date with the program's
#             texts and list the texts still to translate
# make fuzz - install clang as well, build the fuzz harnesses and run each
#             for FUZZ_SECONDS (default 60), all at the same time
BUILD_DIR ?= build
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES = clang libclang-rt-14-dev
JOBS ?= $(shell nproc)

# What `make run` needs: the program and the simulator it listens to.
RUN_TARGETS = zelnorgraph zelnor-sim

.PHONY: all deps configure build run-build run test translations fuzz-deps fuzz-build fuzz clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

run-build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target $(RUN_TARGETS)

run: run-build
	./scripts/demo.sh $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

translations: configure
	cmake --build $(BUILD_DIR) --target translations

fuzz-deps:
	./scripts/install-deps.sh $(FUZZ_PACKAGES)

fuzz-build: fuzz-deps
	cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELNOR_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD_DIR) --target fuzzers -j$(JOBS)

fuzz: fuzz-build
	./scripts/fuzz.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_BUILD_DIR)
