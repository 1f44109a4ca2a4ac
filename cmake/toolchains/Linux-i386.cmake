# 32-bit x86 Linux on an x86-64 Debian machine, with g++-multilib and the i386 -dev packages:
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/Linux-i386.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

# pkg-config must see the i386 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The 32-bit programs run on the build machine directly.
set(CMAKE_CROSSCOMPILING_EMULATOR "")

include("${CMAKE_CURRENT_LIST_DIR}/../JuceNoPointerSizeCheck.cmake")
