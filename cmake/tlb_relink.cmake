# cmake -DWINE= -DPREFIX= -DTOOL= -DIN= -DOUT= -DIMPORTS= -P tlb_relink.cmake
# Runs tlb_relink under Wine. Its output goes to a file, never to a pipe of the build: Wine's
# services would inherit the pipe and keep the build waiting. The prefix's server is stopped
# at the end.
function(wine_path out unix_path)
    string(REPLACE "/" "\\" win "${unix_path}")
    set(${out} "Z:${win}" PARENT_SCOPE)
endfunction()

get_filename_component(wineserver ${WINE} DIRECTORY)
set(wineserver ${wineserver}/wineserver)
set(env WINEPREFIX=${PREFIX} WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
wine_path(tool ${TOOL})
wine_path(in ${IN})
wine_path(out ${OUT})
set(imports)
foreach(file ${IMPORTS})
    wine_path(win ${file})
    list(APPEND imports ${win})
endforeach()
file(MAKE_DIRECTORY ${PREFIX})
# The input names its imported libraries by file name, as its IDL did: they are found in the
# working folder, the folder of the first one.
list(GET IMPORTS 0 first)
get_filename_component(import_dir ${first} DIRECTORY)
set(log ${OUT}.log)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${env} ${WINE} ${tool} ${in} ${out} ${imports}
    WORKING_DIRECTORY ${import_dir}
    INPUT_FILE /dev/null OUTPUT_FILE ${log} ERROR_FILE ${log}
    RESULT_VARIABLE rc)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${wineserver} -k
    INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT})
    file(READ ${log} text)
    file(REMOVE ${OUT})
    message(FATAL_ERROR "tlb_relink failed (${rc}):\n${text}")
endif()
