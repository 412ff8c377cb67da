# 64-bit Windows, where the machine runs no 32-bit code: the tests run through 64-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

find_program(MELOVIA_WINE NAMES wine64 wine HINTS /usr/lib/wine)
if(MELOVIA_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MELOVIA_WINE})
endif()
