# The time that goes into the packages: the commit's, so that the same commit
# packs to the same bytes whenever it is packed. Taken, in this order, from
# SOURCE_DATE_EPOCH when it is set, from the file source-date-epoch that the
# source release carries (it has no git), or from git's time of the commit
# checked out. Empty when none of them is there.
#   include(): zarnok_source_date_epoch(<variable> <source folder>)
#   cmake -DSOURCE=<source folder> -P SourceDateEpoch.cmake   prints it
set(ZARNOK_SOURCE_DATE_EPOCH_FILE source-date-epoch)

function(zarnok_source_date_epoch OUT SOURCE)
    set(EPOCH "")
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(EPOCH "$ENV{SOURCE_DATE_EPOCH}")
    elseif(EXISTS "${SOURCE}/${ZARNOK_SOURCE_DATE_EPOCH_FILE}")
        file(STRINGS "${SOURCE}/${ZARNOK_SOURCE_DATE_EPOCH_FILE}" EPOCH LIMIT_COUNT 1)
    else()
        # Only the source's own repository: a tree unpacked inside another
        # repository is not that repository's commit.
        find_program(ZARNOK_GIT git)
        if(ZARNOK_GIT)
            execute_process(COMMAND ${ZARNOK_GIT} -C "${SOURCE}" rev-parse --show-toplevel
                RESULT_VARIABLE RC OUTPUT_VARIABLE TOP OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            if(RC EQUAL 0)
                file(REAL_PATH "${SOURCE}" SOURCE_REAL)
                file(REAL_PATH "${TOP}" TOP_REAL)
            endif()
            if(RC EQUAL 0 AND TOP_REAL STREQUAL SOURCE_REAL)
                execute_process(COMMAND ${ZARNOK_GIT} -C "${SOURCE}" log -1 --format=%ct
                    OUTPUT_VARIABLE EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            endif()
        endif()
    endif()
    if(NOT EPOCH MATCHES "^[0-9]*$")
        message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${EPOCH}', not a number of seconds")
    endif()
    set(${OUT} "${EPOCH}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    zarnok_source_date_epoch(EPOCH "${SOURCE}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${EPOCH}")
endif()
