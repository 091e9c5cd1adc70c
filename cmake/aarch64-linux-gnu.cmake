# 64-bit ARM Linux with Debian's cross toolchain (g++-aarch64-linux-gnu) and
# the arm64 libraries installed beside the host's (multiarch). What it builds
# runs here under qemu user-mode emulation; ctest and test discovery go
# through the emulator. `scripts/bootstrap arm64` installs all of it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and their CMake packages: the arm64 ones only. Headers and
# header-only packages (nlohmann_json) are shared with the host. Programs
# (pkg-config, python3) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The loader comes from the cross toolchain's folder; the C and C++ runtimes
# must come from there too. The multiarch libc6:arm64 that the arm64 -dev
# packages pull in is another build of glibc, and its libc.so.6 beside this
# loader hangs in the first pthread_create.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu
    -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
