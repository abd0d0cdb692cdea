# The design's arrows, read off the sources' includes and the game itself:
#   game/ uses the class library in platform/ and nothing below it;
#   the class library uses only itself and the interface a backend gives it;
#   the kit uses the class library; a backend uses the kit and the class
#   library, never another backend; only the entry point picks a backend;
#   the game's executable holds no test backend.
# cmake -DSOURCE=<tree> [-DGAME=<executable> -DNM=<nm>] -P Arrows.cmake
cmake_minimum_required(VERSION 3.18)

set(Rooms sdl win32 web headless kit)
set(Faults "")

# Which of platform's rooms a quoted include names ("" for the class library
# at platform/'s top, "-" for what is not in platform/ at all).
function(room_of Include Out)
    if(Include MATCHES "^platform/([a-z0-9]+)/")
        set(${Out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    elseif(Include MATCHES "^platform/")
        set(${Out} "" PARENT_SCOPE)
    else()
        set(${Out} "-" PARENT_SCOPE)
    endif()
endfunction()

function(check Folder)  # the rooms each file of Folder may include, after it
    set(Allowed ${ARGN})
    file(GLOB_RECURSE Files RELATIVE ${SOURCE} ${SOURCE}/${Folder}/*.h ${SOURCE}/${Folder}/*.cpp)
    foreach(File IN LISTS Files)
        file(STRINGS ${SOURCE}/${File} Lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(Line IN LISTS Lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" Include "${Line}")
            if(Include MATCHES "\\.\\./")
                list(APPEND Faults "${File} reaches out of its folder for ${Include}")
                continue()
            endif()
            room_of("${Include}" Room)
            if(Room STREQUAL "-")
                continue()  # its own folder's files, or the game's and the shell's
            endif()
            if(Room STREQUAL "")
                set(Room class-library)
            endif()
            if(NOT Room IN_LIST Allowed)
                list(APPEND Faults "${File} includes ${Include}")
            endif()
        endforeach()
    endforeach()
    set(Faults ${Faults} PARENT_SCOPE)
endfunction()

check(game class-library)
check(shell class-library)  # PlatformBackend.h is checked below
foreach(Room IN LISTS Rooms)
    if(Room STREQUAL "kit")
        check(platform/kit class-library kit)
    else()
        check(platform/${Room} class-library kit ${Room})
    endif()
endforeach()
# The class library: platform/'s own files, and the backend interface only.
file(GLOB Library RELATIVE ${SOURCE} ${SOURCE}/platform/*.h ${SOURCE}/platform/*.cpp)
foreach(File IN LISTS Library)
    file(STRINGS ${SOURCE}/${File} Lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/")
    foreach(Line IN LISTS Lines)
        if(NOT Line MATCHES "\"platform/kit/Backend\\.h\"")
            list(APPEND Faults "${File}: ${Line}")
        endif()
    endforeach()
endforeach()
list(FILTER Faults EXCLUDE REGEX "^shell/PlatformBackend\\.h includes platform/(sdl|win32|web)/")

if(GAME)
    execute_process(COMMAND ${NM} -C ${GAME} OUTPUT_VARIABLE Symbols RESULT_VARIABLE Status)
    if(NOT Status EQUAL 0)
        message(FATAL_ERROR "${NM} could not read ${GAME}")
    endif()
    if(Symbols MATCHES "THeadlessBackend")
        list(APPEND Faults "the game's executable holds the headless test backend")
    endif()
endif()

if(Faults)
    list(JOIN Faults "\n  " Text)
    message(FATAL_ERROR "The layers' arrows are broken:\n  ${Text}")
endif()
message(STATUS "The layers' arrows hold")
