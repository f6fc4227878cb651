# xr_widl(<name> <idl> [TLB file] [INCLUDES dirs...] [LIBDIRS dirs...] [DEPENDS files...])
# Runs widl on <idl>: <name>.tlb (or TLB), <name>.h and <name>_i.c in the current binary folder.
find_program(XR_WIDL NAMES x86_64-w64-mingw32-widl widl REQUIRED)
set(XR_WINE_IDL_DIR /usr/include/wine/wine/windows CACHE PATH "Windows IDL files for widl")
set(XR_WINE_TLB_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows CACHE PATH "stdole2.tlb for widl")

function(xr_widl name idl)
    cmake_parse_arguments(W "" "TLB" "INCLUDES;LIBDIRS;DEPENDS" ${ARGN})
    set(out ${CMAKE_CURRENT_BINARY_DIR})
    if(NOT W_TLB)
        set(W_TLB ${out}/${name}.tlb)
    endif()
    get_filename_component(tlb_dir ${W_TLB} DIRECTORY)
    file(MAKE_DIRECTORY ${tlb_dir})
    set(flags --win64 -I${XR_WINE_IDL_DIR} -L${XR_WINE_TLB_DIR})
    foreach(dir ${W_INCLUDES})
        list(APPEND flags -I${dir})
    endforeach()
    foreach(dir ${W_LIBDIRS})
        list(APPEND flags -L${dir})
    endforeach()
    add_custom_command(
        OUTPUT ${W_TLB} ${out}/${name}.h ${out}/${name}_i.c
        COMMAND ${XR_WIDL} ${flags} -t -o ${W_TLB} ${idl}
        COMMAND ${XR_WIDL} ${flags} -h -o ${out}/${name}.h ${idl}
        COMMAND ${XR_WIDL} ${flags} -u -o ${out}/${name}_i.c ${idl}
        DEPENDS ${idl} ${W_DEPENDS}
        COMMENT "widl ${name}"
        VERBATIM)
endfunction()

# xr_tlb_relink(<in.tlb> <out.tlb> IMPORTS <imported.tlb>...)
# widl writes a copy of an imported library's interface into a library whose coclass names it
# as a source interface. tlb_relink (a Windows program, run here under Wine in a prefix of its
# own) rewrites <in.tlb> into <out.tlb> with such copies replaced by references to the
# imported libraries.
set(XR_BUILD_WINE /usr/lib/wine/wine64 CACHE FILEPATH "Wine loader for build steps")
set(XR_BUILD_WINEPREFIX ${CMAKE_BINARY_DIR}/buildprefix CACHE PATH "Wine prefix of the build steps")

function(xr_tlb_relink in out)
    cmake_parse_arguments(R "" "" "IMPORTS" ${ARGN})
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DWINE=${XR_BUILD_WINE} -DPREFIX=${XR_BUILD_WINEPREFIX}
                -DTOOL=$<TARGET_FILE:tlb_relink> -DIN=${in} -DOUT=${out} "-DIMPORTS=${R_IMPORTS}"
                -P ${CMAKE_SOURCE_DIR}/cmake/tlb_relink.cmake
        DEPENDS tlb_relink ${in} ${R_IMPORTS} ${CMAKE_SOURCE_DIR}/cmake/tlb_relink.cmake
        COMMENT "tlb_relink ${out}"
        VERBATIM)
endfunction()
