# Fails, naming file:line, for each COM method defined in a product folder whose body does not go
# through the error boundary: the body must open with `return com::guard(`. Run as:
#   cmake -DROOT=<source dir> [-DFOLDERS=a;b] -P com_methods_guarded.cmake
cmake_minimum_required(VERSION 3.20)

if(NOT FOLDERS)
    set(FOLDERS common lighting wrappers dialogs materials materialxml tools cameratool lightstool
        materialtool module)
endif()

# Methods that stay outside the boundary, by name:
#  - QueryInterface, AddRef, Release: the object's identity and lifetime, forwarded to the
#    framework's object template; they throw nothing and must not touch the error info.
#  - InterfaceSupportsErrorInfo: asked after a failure and before the error info is read; a
#    boundary would clear what it describes.
set(allowed_methods QueryInterface AddRef Release InterfaceSupportsErrorInfo)

# Files left out, relative to ROOT (a trailing * takes every file that starts so).
set(allowed_files
    # being converted
    tools/tool_impl.h
)

function(file_allowed relative out)
    set(${out} FALSE PARENT_SCOPE)
    foreach(pattern IN LISTS allowed_files)
        if(pattern MATCHES "\\*$")
            string(REGEX REPLACE "\\*$" "" prefix "${pattern}")
            string(LENGTH "${prefix}" n)
            string(SUBSTRING "${relative}" 0 ${n} start)
            if(start STREQUAL prefix)
                set(${out} TRUE PARENT_SCOPE)
                return()
            endif()
        elseif(relative STREQUAL pattern)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# The head of a COM method: the macro, then up to the parameter list.
set(head_regex "(STDMETHODIMP(_\\([^)]*\\))?|STDMETHOD(_)?\\(|HRESULT[ \t]+(STDMETHODCALLTYPE|__stdcall)|IFACEMETHODIMP(_\\([^)]*\\))?|IFACEMETHOD(_)?\\()")

string(ASCII 1 semi)
string(ASCII 2 open)
string(ASCII 3 close)
set(found "")
set(checked 0)
foreach(folder IN LISTS FOLDERS)
    file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH relative "${ROOT}" "${source}")
        file_allowed("${relative}" skip)
        if(skip)
            continue()
        endif()
        file(READ "${source}" text)
        if(NOT text MATCHES "${head_regex}")
            continue()
        endif()
        # One list element per line: semicolons and brackets would split or bind list items.
        string(REPLACE ";" "${semi}" text "${text}")
        string(REPLACE "[" "${open}" text "${text}")
        string(REPLACE "]" "${close}" text "${text}")
        # Macro continuations go, so that methods a macro defines are checked as well.
        string(REGEX REPLACE "\\\\[ \t]*\n" "\n" text "${text}")
        string(REPLACE "\n" ";-" lines "-${text}")
        list(LENGTH lines count)
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            string(SUBSTRING "${line}" 1 -1 line)
            if(line MATCHES "^[ \t]*(//|#|\\*)" OR NOT line MATCHES "${head_regex}")
                continue()
            endif()
            # The head and what follows, up to the end of the declaration or the body's opening.
            math(EXPR last "${number} + 7")
            if(last GREATER count)
                set(last ${count})
            endif()
            set(rest "")
            foreach(at RANGE ${number} ${last})
                math(EXPR index "${at} - 1")
                list(GET lines ${index} piece)
                string(SUBSTRING "${piece}" 1 -1 piece)
                string(APPEND rest "${piece}\n")
            endforeach()
            string(REGEX MATCH "${head_regex}.*" rest "${rest}")
            # A declaration (";" or "= 0" before any "{") has no body.
            string(FIND "${rest}" "{" brace)
            string(FIND "${rest}" "${semi}" end)
            if(brace EQUAL -1 OR (NOT end EQUAL -1 AND end LESS brace))
                continue()
            endif()
            string(SUBSTRING "${rest}" 0 ${brace} signature)
            string(REGEX MATCH "^(STDMETHOD_?\\(([^,)]*,[ \t]*)?([A-Za-z_0-9]+)\\))" by_macro "${signature}")
            if(by_macro)
                set(name "${CMAKE_MATCH_3}")
            else()
                # The first name before a "(" that is not the macro's own.
                set(name "")
                string(REGEX MATCHALL "([A-Za-z_0-9]+)[ \t]*\\(" calls "${signature}")
                foreach(call IN LISTS calls)
                    string(REGEX REPLACE "[ \t]*\\($" "" call "${call}")
                    if(NOT call MATCHES "^(STDMETHODIMP_|IFACEMETHODIMP_)$")
                        set(name "${call}")
                        break()
                    endif()
                endforeach()
            endif()
            math(EXPR checked "${checked} + 1")
            if(name IN_LIST allowed_methods)
                continue()
            endif()
            math(EXPR after "${brace} + 1")
            string(SUBSTRING "${rest}" ${after} -1 body)
            if(NOT body MATCHES "^[ \t\n]*return[ \t]+com::guard\\(")
                list(APPEND found "${relative}:${number}: ${name} does not go through com::guard")
            endif()
        endforeach()
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n" report)
    message(FATAL_ERROR "COM methods outside the error boundary (of ${checked} checked):\n${report}")
endif()
message(STATUS "${checked} COM method bodies checked: each goes through the error boundary")
