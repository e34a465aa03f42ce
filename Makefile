# SPDX-License-Identifier: GPL-3.0-or-later
# The two Quick start commands and their helpers. Both work on a fresh
# Debian 12 machine as root: missing packages are installed first.

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

PACKAGES := cmake g++ make ninja-build pkg-config qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev \
            qt6-qpa-plugins libgl-dev libbenchmark-dev locales fonts-dejavu-core \
            desktop-file-utils appstream groff-base \
            libdxflib-dev python3-ezdxf poppler-utils librsvg2-bin
# The sheet nesting: libnest2d and what its headers need.
PACKAGES += libnest2d-dev libboost-dev libpolyclipping-dev libnlopt-cxx-dev
# The tests read and write numbers under a comma locale as well.
TEST_LOCALE := de_DE.UTF-8

.PHONY: run test build deps locale clean

run: build
	$(BUILD)/src/app/flarenwood

test: build locale
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

locale: deps
	@locale -a | grep -qi '^de_DE\.utf-\?8$$' || { \
	  sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen; \
	  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen; \
	  locale-gen; }

clean:
	rm -rf $(BUILD)

# The Debian package: the packaging tools, then the build dependencies that
# debian/control names, then the package itself, written beside the tree as
# ../flarenwood_*.deb.
.PHONY: deb
deb:
	@$(MAKE) --no-print-directory deps PACKAGES="debhelper dpkg-dev fakeroot"
	@dpkg-checkbuilddeps 2>/dev/null || { apt-get update && \
	  DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends ./; }
	dpkg-buildpackage -b -us -uc

# The package checked as CI checks it: its files and lintian, then installed
# into a fresh Debian 12 root where the machine allows a chroot.
DEB_CHECK_PACKAGES := lintian debootstrap
.PHONY: deb-check deb-check-package
deb-check-package: deb
	@$(MAKE) --no-print-directory deps PACKAGES="$(DEB_CHECK_PACKAGES)"
	packaging/check-package ../flarenwood_$(DEB_VERSION)_$(DEB_ARCH).deb
deb-check: deb-check-package
	packaging/check-install ../flarenwood_$(DEB_VERSION)_$(DEB_ARCH).deb
DEB_VERSION = $(shell dpkg-parsechangelog -S Version)
DEB_ARCH = $(shell dpkg-architecture -qDEB_HOST_ARCH)
