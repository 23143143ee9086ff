# The two set-up commands: `make run` and `make test`. Both install missing Debian packages first.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/asan
CMAKE_FLAGS := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
PREFIX ?= /usr/local

.PHONY: all deps build run test bench format clean install uninstall

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# Builds only the game and the command-line tool, so the first start does not wait for the tests
# and benchmarks.
run: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target wordsearch wordsearch-cli
	./$(RELEASE_DIR)/src/app/wordsearch $(ARGS)

# Tests run on a sanitizer build (address + undefined behaviour).
test: deps
	cmake -S . -B $(TEST_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DWS_SANITIZE=ON -DWS_BUILD_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
		ctest --output-on-failure -j $(JOBS) --timeout 600

# The game, the command-line tool, their content, the menu entry, the icons and the metainfo under
# $(PREFIX) (bin/, share/wordsearch/, share/applications/, share/icons/hicolor/, share/metainfo/).
install: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target wordsearch wordsearch-cli
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

# Removes what the last install wrote (CMake lists it in install_manifest.txt), then the folders it
# left empty.
uninstall:
	@test -f $(RELEASE_DIR)/install_manifest.txt || { echo "nothing was installed from $(RELEASE_DIR)"; exit 1; }
	xargs -d '\n' rm -f < $(RELEASE_DIR)/install_manifest.txt
	xargs -d '\n' -n1 dirname < $(RELEASE_DIR)/install_manifest.txt | sort -ru | \
		xargs -d '\n' rmdir -p --ignore-fail-on-non-empty 2>/dev/null || true
	rm -f $(RELEASE_DIR)/install_manifest.txt

bench: build
	@for b in $(RELEASE_DIR)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
