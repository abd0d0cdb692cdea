# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): cpack gives every
# file in its archives, and the archives in the .deb, the time in
# SOURCE_DATE_EPOCH, so it is set here when the caller has not set it.
include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    zarnok_source_date_epoch(EPOCH "${CPACK_ZARNOK_SOURCE_DIR}")
    if(EPOCH STREQUAL "")
        message(WARNING "No SOURCE_DATE_EPOCH, no ${ZARNOK_SOURCE_DATE_EPOCH_FILE} and no git: the packages carry today's time")
    else()
        set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
    endif()
endif()
# The zip keeps its files' times also as the local time of the place it is
# packed in.
set(ENV{TZ} UTC)
