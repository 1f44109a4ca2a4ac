# Windows x86 (32-bit) with Debian's MinGW-w64: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/MinGW-i686.cmake
set(ORVEXO_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include("${CMAKE_CURRENT_LIST_DIR}/MinGW-common.cmake")
