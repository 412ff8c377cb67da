# One place for the compiler settings every target shares.
add_library(melovia_compiler_options INTERFACE)
target_compile_features(melovia_compiler_options INTERFACE cxx_std_20)

if(MSVC)
    target_compile_options(melovia_compiler_options INTERFACE /W4 /utf-8)
else()
    target_compile_options(melovia_compiler_options INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
        -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
    if(MELOVIA_WERROR)
        target_compile_options(melovia_compiler_options INTERFACE -Werror)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT MINGW)
        # GNU unique symbols pin a shared library in memory; the host must be able to unload
        # the plug-in (its settings are saved at unload).
        target_compile_options(melovia_compiler_options INTERFACE -fno-gnu-unique)
    endif()
endif()

if(MINGW)
    # Static runtime: the DLL and the test programs run under Wine and on a bare Windows
    # without the MinGW runtime DLLs beside them.
    target_compile_definitions(melovia_compiler_options INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
    target_link_options(melovia_compiler_options INTERFACE -static -static-libgcc -static-libstdc++)
endif()

if(MELOVIA_SANITIZE)
    target_compile_options(melovia_compiler_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(melovia_compiler_options INTERFACE -fsanitize=address,undefined)
endif()
