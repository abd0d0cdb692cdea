# The layers' arrows, read off the sources' quoted includes and the game
# itself. Every .h and .cpp of game/, shell/, platform/, bench/ and tests/ is
# in a room; a room may include itself and the rooms its rule names, no more.
# A file in no room is a fault too: a new folder gets its rule here.
# cmake -DSOURCE=<tree> [-DGAME=<executable> -DNM=<nm>] -P Arrows.cmake
cmake_minimum_required(VERSION 3.18)

# Each rule: "room: the rooms it may include". The layers from the bottom:
# the class library (platform/'s own files, the port Backend.h with them);
# the rules (game/) on it; the main window and the entry (shell/) on those;
# the kit on the class library; each backend on the kit, never another
# backend; x11/, the SDL backend's X11 repairs, under sdl/ and never the
# other way; the entry's backend pick alone names the real backends. The
# embedded pictures (assets/) are the main window's and, for the boxes'
# error icon, the kit's.
set(Rules
    "class-library:"
    "game: class-library"
    "shell: class-library game backend-pick assets"
    "backend-pick: sdl win32 web"
    "kit: class-library assets"
    "headless: class-library kit"
    "sdl: class-library kit x11"
    "x11: class-library"
    "win32: class-library kit"
    "web: class-library kit"
    "bench: class-library game shell kit headless"
    # A test folder per layer includes its layer and what that layer may
    # include. The layers above the backends are tested on the headless
    # backend (with the kit it is built on) through tests/headless; the
    # loops' and the boxes' shared cases are tests/kit's; the window tests'
    # harness serves the SDL and the wine window tests alike, so it includes
    # no backend (the kit's tests' exact area average is its too). tests/'s own header holds the expected client size.
    "tests: "
    "tests/headless: class-library game shell kit headless"
    "tests/platform: class-library kit headless tests/headless assets"
    "tests/game: class-library game shell kit headless tests/headless"
    "tests/shell: class-library game shell kit headless tests/headless tests"
    "tests/kit: class-library kit headless"
    "tests/po: "
    "tests/fuzz: class-library game shell kit headless tests/game"
    "tests/sdl: class-library game shell kit sdl tests/kit tests/window/harness"
    "tests/win32: class-library game shell kit win32 tests/kit"
    "tests/web: class-library kit web"
    "tests/window/harness: class-library kit tests/kit"
    "tests/window: class-library kit sdl tests tests/window/harness assets"
    "tests/window/desktops: class-library kit sdl tests tests/window/harness"
    "tests/faults: class-library kit sdl tests tests/window/harness"
    "tests/wine: class-library kit win32 tests tests/window/harness"
)

# The room File (a path in the tree) is in; "" when none.
function(room_of File Out)
    set(Room "")
    if(File MATCHES "^platform/sdl/x11/")
        set(Room x11)
    elseif(File MATCHES "^platform/([a-z0-9]+)/")
        set(Room ${CMAKE_MATCH_1})
    elseif(File MATCHES "^assets/[^/]+$")
        set(Room assets)
    elseif(File MATCHES "^platform/[^/]+$")
        set(Room class-library)
    elseif(File STREQUAL "shell/PlatformBackend.h")
        set(Room backend-pick)
    elseif(File MATCHES "^(game|shell|bench)/[^/]+$")
        set(Room ${CMAKE_MATCH_1})
    elseif(File MATCHES "^(tests/window/(harness|desktops))/")
        set(Room ${CMAKE_MATCH_1})
    elseif(File MATCHES "^(tests/[a-z0-9]+)/[^/]+$")
        set(Room ${CMAKE_MATCH_1})
    elseif(File MATCHES "^tests/[^/]+$")
        set(Room tests)
    endif()
    set(${Out} "${Room}" PARENT_SCOPE)
endfunction()

# The rooms Room may include; Known false for a room with no rule.
function(allowed_of Room Out Known)
    foreach(Rule IN LISTS Rules)
        string(REGEX MATCH "^([^:]+):(.*)$" Matched "${Rule}")
        if(CMAKE_MATCH_1 STREQUAL Room)
            separate_arguments(List UNIX_COMMAND "${CMAKE_MATCH_2}")
            set(${Out} ${List} ${Room} PARENT_SCOPE)
            set(${Known} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${Known} FALSE PARENT_SCOPE)
endfunction()

set(Faults "")
file(GLOB_RECURSE Files RELATIVE ${SOURCE}
    ${SOURCE}/game/*.h ${SOURCE}/game/*.cpp ${SOURCE}/shell/*.h ${SOURCE}/shell/*.cpp
    ${SOURCE}/platform/*.h ${SOURCE}/platform/*.cpp ${SOURCE}/bench/*.h ${SOURCE}/bench/*.cpp
    ${SOURCE}/tests/*.h ${SOURCE}/tests/*.cpp)
foreach(File IN LISTS Files)
    room_of("${File}" Room)
    allowed_of("${Room}" Allowed Known)
    if(NOT Known)
        list(APPEND Faults "${File} is in no room of the check (${Room}): give its folder a rule")
        continue()
    endif()
    get_filename_component(Folder "${File}" DIRECTORY)
    file(STRINGS ${SOURCE}/${File} Lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(Line IN LISTS Lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" Include "${Line}")
        if(Include MATCHES "\\.\\./")
            list(APPEND Faults "${File} reaches out of its folder for ${Include}")
            continue()
        endif()
        # Beside the file, else from the tree's top; anything else (a file
        # the build makes, a harness named by its include folder) is judged
        # where it lies.
        if(EXISTS ${SOURCE}/${Folder}/${Include})
            set(Target "${Folder}/${Include}")
        elseif(EXISTS ${SOURCE}/${Include})
            set(Target "${Include}")
        elseif(EXISTS ${SOURCE}/assets/${Include})
            set(Target "assets/${Include}")
        else()
            continue()
        endif()
        room_of("${Target}" To)
        if(NOT To IN_LIST Allowed)
            set(Others ${Allowed})
            list(REMOVE_ITEM Others ${Room})
            if(Others)
                string(JOIN " " Others " and:" ${Others})
            endif()
            list(APPEND Faults "${File} (${Room}) includes ${Target} (${To}); ${Room} may include only itself${Others}")
        endif()
    endforeach()
endforeach()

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
