# The toolbar and window icons are drawn as SVG but embedded as PNG at 1x and 2x, rendered on
# the build machine: the Windows build has no Qt SVG, and one path serves both builds.
find_program(MELOVIA_RSVG_CONVERT rsvg-convert REQUIRED)

# Renders every icons/*.svg beside the calling CMakeLists.txt at the size its "width" gives,
# and twice that, into the target's resources under :/melovia/icons/NAME.png and NAME@2x.png.
function(melovia_embed_icons target)
    file(GLOB svg_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/icons/*.svg)
    set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
    set(png_files)
    foreach(svg ${svg_files})
        get_filename_component(name ${svg} NAME_WE)
        file(READ ${svg} svg_head LIMIT 400)
        if(NOT svg_head MATCHES "<svg[^>]* width=\"([0-9]+)\"")
            message(FATAL_ERROR "${svg}: the <svg> element needs a width in pixels")
        endif()
        set(size ${CMAKE_MATCH_1})
        math(EXPR double_size "${size} * 2")
        set(single ${icon_dir}/${name}.png)
        set(double ${icon_dir}/${name}@2x.png)
        add_custom_command(OUTPUT ${single} ${double}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
            COMMAND ${MELOVIA_RSVG_CONVERT} -w ${size} -h ${size} -o ${single} ${svg}
            COMMAND ${MELOVIA_RSVG_CONVERT} -w ${double_size} -h ${double_size} -o ${double} ${svg}
            DEPENDS ${svg}
            VERBATIM)
        list(APPEND png_files ${single} ${double})
    endforeach()
    qt_add_resources(${target} melovia_icons PREFIX /melovia/icons BASE ${icon_dir}
        FILES ${png_files})
endfunction()
