# xr_folder_headers(<target> <PUBLIC|INTERFACE|PRIVATE> [FOLDER dir])
# Lets code that links <target> (PRIVATE: <target>'s own sources only) reach the headers of one
# folder, the current source folder unless FOLDER names another, as "<folder>/<file>.h" and
# nothing beside it: the include path names a view folder, build/layers/<folder>, that holds
# just a link to that folder. Headers of a folder that is not linked do not build.
function(xr_folder_headers target scope)
    cmake_parse_arguments(V "" "FOLDER" "" ${ARGN})
    if(NOT V_FOLDER)
        set(V_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    get_filename_component(folder ${V_FOLDER} NAME)
    set(view ${CMAKE_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${V_FOLDER} ${view}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${view})
endfunction()

# xr_layer(<target> SOURCES files... [LINKS targets...])
# One layer of the module: a static library of the folder's sources, whose headers others reach
# as "<folder>/<file>.h" only when they link it, so an include against the direction of the
# layers does not build.
function(xr_layer target)
    cmake_parse_arguments(L "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${target} STATIC ${L_SOURCES})
    xr_folder_headers(${target} PUBLIC)
    target_link_libraries(${target} PUBLIC ${L_LINKS})
endfunction()
