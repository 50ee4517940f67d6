# Cross build for arm64 (the phones' processor) on an x86-64 Debian machine: Debian's cross
# compilers, the arm64 multiarch -dev packages and qemu-user to run what was built
# (scripts/setup.sh arm64 installs all three).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries whose Debian packages cannot sit beside their x86-64 copies (not multiarch) are
# unpacked into this folder by the setup.
get_filename_component(BB_ARM64_OVERLAY "${CMAKE_CURRENT_LIST_DIR}/../build/arm64-overlay" ABSOLUTE)

# Multiarch puts every arm64 library under /usr/lib/aarch64-linux-gnu of the host itself.
set(CMAKE_FIND_ROOT_PATH / ${BB_ARM64_OVERLAY})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)

set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
set(ENV{PKG_CONFIG_PATH} "${BB_ARM64_OVERLAY}/usr/lib/aarch64-linux-gnu/pkgconfig")

# Tests (and the build steps that run a built tool) run under user-mode emulation; the arm64
# loader and libraries come from multiarch, so no -L prefix is needed.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
