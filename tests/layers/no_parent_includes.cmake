# Fails when a product or host source reaches another folder by a relative path ("../"), which
# would get round the include paths of the layers and the host libraries.
# Run as: cmake -DROOT=<source dir> -P no_parent_includes.cmake
set(found "")
foreach(folder framework common lighting wrappers dialogs materialxml materials tools cameratool lightstool materialtool module host)
    file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
        foreach(line IN LISTS lines)
            list(APPEND found "${source}: ${line}")
        endforeach()
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n" text)
    message(FATAL_ERROR "includes by a parent path:\n${text}")
endif()
message(STATUS "no product source includes by a parent path")
