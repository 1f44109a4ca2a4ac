# Shared part of the MinGW-w64 toolchains; the including file sets ORVEXO_MINGW_TRIPLE and
# CMAKE_SYSTEM_PROCESSOR first. Debian's "-posix" compilers are used: their libstdc++ has std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 10.0)

set(CMAKE_C_COMPILER "${ORVEXO_MINGW_TRIPLE}-gcc-posix")
set(CMAKE_CXX_COMPILER "${ORVEXO_MINGW_TRIPLE}-g++-posix")
set(CMAKE_RC_COMPILER "${ORVEXO_MINGW_TRIPLE}-windres")

# Libraries and headers come from the MinGW sysroot only; tools and CMake packages (JUCE) from the
# build machine.
set(CMAKE_FIND_ROOT_PATH "/usr/${ORVEXO_MINGW_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The DLLs and programs carry the MinGW runtime (libgcc, libstdc++, winpthread) inside them, so a plain
# Windows machine needs nothing but its own system DLLs.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(ZLIB_USE_STATIC_LIBS ON CACHE BOOL "Link zlib into the DLLs")

# The test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run.sh")

include("${CMAKE_CURRENT_LIST_DIR}/../JuceNoPointerSizeCheck.cmake")
