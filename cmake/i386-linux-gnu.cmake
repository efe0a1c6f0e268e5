# Builds the 32-bit program (kavrinApp) on a 64-bit Debian machine from its i386 multiarch packages:
#   cmake -S . -B build32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/i386-linux-gnu.cmake
# The compiler is the host's g++ with -m32 (package g++-multilib); Qt, zlib and the MediaInfo library come
# from /usr/lib/i386-linux-gnu; moc and rcc are the host's own, since they only write source text.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)

# Libraries and packages of the i386 architecture only; programs (moc, rcc, ffmpeg) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/lib/i386-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_PREFIX_PATH /usr/lib/i386-linux-gnu/cmake)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Where the kernel cannot start 32-bit programs, the build's own tools and the tests run them under an
# emulator: configure with -DKAVRIN_EMULATOR=qemu-i386 (package qemu-user; scripts/build finds out).
if(KAVRIN_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KAVRIN_EMULATOR})
endif()
