# Two commands do everything on a fresh Debian machine:
#   make run    install what is missing, build the game alone into build/ and start it
#   make test   install what is missing, build everything into build/, then run every test
# (make build builds everything, as make test does, without running the tests).
# and one more makes the Debian package, build/tarvolin_<version>_<arch>.deb:
#   make package
# `make web` builds the game compiled to WebAssembly into build-web/ (make test does too).
BUILD ?= build
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test setup configure build clean format package web

setup:
	@bash tools/setup.sh

configure: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(WORKSHOP_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The game alone (and the layer check): the tests, the tools and the benchmarks wait for
# make build or make test, so the first game starts after the game's own objects only.
run: configure
	cmake --build $(BUILD) -j$(JOBS) --target tarvolin
	./$(BUILD)/tarvolin

# The whole suite runs twice: in the normal build, then built again with AddressSanitizer and
# UndefinedBehaviorSanitizer in a second build folder, with the sanitizers' options that its
# configuration writes beside the programs (cmake/sanitizer.env.in).
SAN_BUILD ?= $(BUILD)-sanitize

# The tests need the workshop around the game: the tools under tools/ and art/ (the scenario
# runner, the picture generator, ...) and the benchmarks. Both are on by default; the package leaves them out.
# They also need the game compiled to WebAssembly (make web), whose runner they compare with the
# native one.
test: WORKSHOP_FLAGS = -DTARVOLIN_WITH_TOOLS=ON -DTARVOLIN_WITH_BENCH=ON \
  -DTARVOLIN_WEB_BUILD=$(abspath $(WEB_BUILD))
test: build web
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cmake -S . -B $(SAN_BUILD) $(CMAKE_FLAGS) -DTARVOLIN_SANITIZE=ON -DTARVOLIN_WITH_TOOLS=ON \
	  -DTARVOLIN_WITH_BENCH=OFF
	cmake --build $(SAN_BUILD) -j$(JOBS)
	cd $(SAN_BUILD) && . ./sanitizer.env && ctest --output-on-failure -j$(JOBS)

# The Debian package: a separate build for an installed game (program in /usr/games, high scores
# in each player's data folder), then CPack; the .deb is copied into $(BUILD)/.
PKG_BUILD ?= $(BUILD)-package
package: setup
	JOBS=$(JOBS) bash packaging/make-deb.sh $(PKG_BUILD) $(BUILD)

# The game compiled to WebAssembly with Debian's emscripten, into build-web/: the runner for node
# (build-web/tarvolin-sim) and the page's static files in build-web/site/ (web/). em++'s optimiser runs under node and finds its parser in Debian's
# node modules, which a node from elsewhere does not search. Debian's emscripten cache is frozen
# and complete: EM_CACHE must stay unset.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web: setup
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DTARVOLIN_WITH_UI=OFF \
	  -DTARVOLIN_WITH_BENCH=OFF -DBUILD_TESTING=OFF
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(PKG_BUILD) $(WEB_BUILD)
