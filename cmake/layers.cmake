# xr_layer(<target> SOURCES files... [LINKS targets...])
# One layer of the module: a static library of the folder's sources. Other code reaches its
# headers as "<folder>/<file>.h", and only when it links the layer: the include path names a
# view folder that holds just this folder, so an include against the direction of the layers
# does not build.
function(xr_layer target)
    cmake_parse_arguments(L "" "" "SOURCES;LINKS" ${ARGN})
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(view ${CMAKE_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
    add_library(${target} STATIC ${L_SOURCES})
    target_include_directories(${target} PUBLIC ${view})
    target_link_libraries(${target} PUBLIC ${L_LINKS})
endfunction()
