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
    target_compile_definitions(melovia_compiler_options INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
    # libstdc++ is linked in, libgcc is not: the Qt DLLs load MinGW's libgcc DLL, and a module
    # with its own static libgcc then registers its unwind tables with that DLL (crtbegin takes
    # a loaded one) but throws through its own copy, so no exception is ever caught. The
    # runtime DLLs ship beside Qt's.
    target_link_options(melovia_compiler_options INTERFACE -static-libstdc++ -shared-libgcc)
endif()

if(MELOVIA_SANITIZE)
    target_compile_options(melovia_compiler_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(melovia_compiler_options INTERFACE -fsanitize=address,undefined)
endif()
