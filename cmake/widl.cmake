# xr_widl(<name> <idl> [INCLUDES dirs...] [LIBDIRS dirs...] [DEPENDS files...])
# Runs widl on <idl>: <name>.tlb, <name>.h and <name>_i.c in the current binary folder.
find_program(XR_WIDL NAMES x86_64-w64-mingw32-widl widl REQUIRED)
set(XR_WINE_IDL_DIR /usr/include/wine/wine/windows CACHE PATH "Windows IDL files for widl")
set(XR_WINE_TLB_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows CACHE PATH "stdole2.tlb for widl")

function(xr_widl name idl)
    cmake_parse_arguments(W "" "" "INCLUDES;LIBDIRS;DEPENDS" ${ARGN})
    set(out ${CMAKE_CURRENT_BINARY_DIR})
    set(flags --win64 -I${XR_WINE_IDL_DIR} -L${XR_WINE_TLB_DIR})
    foreach(dir ${W_INCLUDES})
        list(APPEND flags -I${dir})
    endforeach()
    foreach(dir ${W_LIBDIRS})
        list(APPEND flags -L${dir})
    endforeach()
    add_custom_command(
        OUTPUT ${out}/${name}.tlb ${out}/${name}.h ${out}/${name}_i.c
        COMMAND ${XR_WIDL} ${flags} -t -o ${out}/${name}.tlb ${idl}
        COMMAND ${XR_WIDL} ${flags} -h -o ${out}/${name}.h ${idl}
        COMMAND ${XR_WIDL} ${flags} -u -o ${out}/${name}_i.c ${idl}
        DEPENDS ${idl} ${W_DEPENDS}
        COMMENT "widl ${name}"
        VERBATIM)
endfunction()
