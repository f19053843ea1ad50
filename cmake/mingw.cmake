# Cross build for Windows with MinGW-w64; the preset picks the processor (KOLMUN_MINGW_PROCESSOR).
# i686 is the shipped Kolmun.exe, which the end-to-end tests run from the release archive; x86_64 is
# the build whose test programs run under Wine, the end-to-end tests' driver among them.
set(KOLMUN_MINGW_PROCESSOR "" CACHE STRING "Windows processor to build for: i686 or x86_64")
if(NOT KOLMUN_MINGW_PROCESSOR MATCHES "^(i686|x86_64)$")
  message(FATAL_ERROR
          "KOLMUN_MINGW_PROCESSOR is '${KOLMUN_MINGW_PROCESSOR}'; set it to i686 or x86_64")
endif()
# The compiler checks' try_compile projects read this file again but not the cache.
if(NOT KOLMUN_MINGW_PROCESSOR IN_LIST CMAKE_TRY_COMPILE_PLATFORM_VARIABLES)
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KOLMUN_MINGW_PROCESSOR)
endif()

set(triplet ${KOLMUN_MINGW_PROCESSOR}-w64-mingw32)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KOLMUN_MINGW_PROCESSOR})
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
unset(triplet)

# Only the 64-bit build's test programs are run, and under Wine.
if(KOLMUN_MINGW_PROCESSOR STREQUAL "x86_64")
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
endif()
