# Cross-building for 64-bit ARM (a phone's processor) on a Debian machine: Debian's aarch64
# cross compiler and the arm64 builds of the libraries (dpkg multiarch, installed by
# `tools/setup.sh --arm64`). Programs run under qemu-user with the arm64 system libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and their CMake packages under /usr/lib/aarch64-linux-gnu; headers are shared.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The programs' loader is the one of the arm64 C library installed through multiarch
# (/lib/ld-linux-aarch64.so.1), which matches the libc.so.6 they load. The cross compiler's own
# copy under /usr/aarch64-linux-gnu is a different release of it: mixed with the multiarch
# libc.so.6 (qemu-aarch64 -L /usr/aarch64-linux-gnu), starting a thread hangs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
