# Cross-build for 64-bit Windows with Debian's mingw-w64: GCC 12 with the posix thread model
# (std::thread), everything linked statically so that the .exe files need no DLL beside them.
# Tests run under Wine through tools/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVREL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVREL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVREL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVREL_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVREL_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)

# GMP, MPFR and FLINT cross-built by tools/mingw-libs.sh: the prefix that the Makefile passes
# is searched like the toolchain's own root, so that find_library and find_path find them there.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TAVREL_MINGW_LIBS)
# A library named bare (gmpxx) is looked for there too, as the host's are in /usr/lib.
if(TAVREL_MINGW_LIBS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TAVREL_MINGW_LIBS})
  list(APPEND CMAKE_PREFIX_PATH ${TAVREL_MINGW_LIBS})
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -L${TAVREL_MINGW_LIBS}/lib")
endif()
