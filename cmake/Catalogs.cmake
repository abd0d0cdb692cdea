# The boxes' button captions in the player's language: po/ holds a catalog
# per language (po/LINGUAS names them, po/RTL those written right to left).
# Each is checked and compiled with msgfmt into
# <build>/locale/<lang>/LC_MESSAGES/zarnok.mo, the tree gettext looks up,
# and installed the same way under share/locale. Windows writes its own
# boxes' buttons, so its build carries no catalogs; the page carries their
# captions as a script of its own (zarnok_write_page_catalogs).
set(ZARNOK_PO_DIR ${PROJECT_SOURCE_DIR}/po)
set(ZARNOK_LOCALE_DIR ${PROJECT_BINARY_DIR}/locale)

# The languages a list file of po/ names: gettext's LINGUAS format, names
# apart by white space, "#" to the end of a line a comment.
function(zarnok_read_languages FILE OUT)
    file(STRINGS ${ZARNOK_PO_DIR}/${FILE} LINES)
    set(LANGUAGES)
    foreach(LINE IN LISTS LINES)
        string(REGEX REPLACE "#.*" "" LINE "${LINE}")
        separate_arguments(WORDS UNIX_COMMAND "${LINE}")
        list(APPEND LANGUAGES ${WORDS})
    endforeach()
    set(${OUT} ${LANGUAGES} PARENT_SCOPE)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZARNOK_PO_DIR}/${FILE})
endfunction()
zarnok_read_languages(LINGUAS ZARNOK_LANGUAGES)
zarnok_read_languages(RTL ZARNOK_RTL_LANGUAGES)

if(NOT WIN32 AND NOT EMSCRIPTEN)
    find_program(MSGFMT msgfmt REQUIRED)
    include(GNUInstallDirs)
    set(CATALOGS)
    foreach(LANG IN LISTS ZARNOK_LANGUAGES)
        set(MO ${ZARNOK_LOCALE_DIR}/${LANG}/LC_MESSAGES/zarnok.mo)
        add_custom_command(OUTPUT ${MO}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARNOK_LOCALE_DIR}/${LANG}/LC_MESSAGES
            COMMAND ${MSGFMT} --check -o ${MO} ${ZARNOK_PO_DIR}/${LANG}.po
            DEPENDS ${ZARNOK_PO_DIR}/${LANG}.po
            COMMENT "Compiling the ${LANG} catalog")
        list(APPEND CATALOGS ${MO})
        install(FILES ${MO} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${LANG}/LC_MESSAGES)
    endforeach()
    add_custom_target(zarnok_catalogs ALL DEPENDS ${CATALOGS})
endif()

# The captions of Yes, No and OK as LANG's catalog writes them ("&" and
# all), in OUT; English's where po/ has no catalog of LANG. The catalogs are
# one msgid and one msgstr a line, as msgfmt --check keeps them.
set(ZARNOK_BOX_MSGIDS "&Yes" "&No" "OK")
function(zarnok_catalog_captions LANG OUT)
    set(PO ${ZARNOK_PO_DIR}/${LANG}.po)
    if(NOT LANG IN_LIST ZARNOK_LANGUAGES)
        set(${OUT} ${ZARNOK_BOX_MSGIDS} PARENT_SCOPE)
        return()
    endif()
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PO})
    file(READ ${PO} TEXT)
    set(CAPTIONS)
    foreach(MSGID IN LISTS ZARNOK_BOX_MSGIDS)
        if(NOT TEXT MATCHES "\nmsgid \"${MSGID}\"\nmsgstr \"([^\"\\]*)\"\n")
            message(FATAL_ERROR "${PO}: no one-line caption for \"${MSGID}\"")
        endif()
        list(APPEND CAPTIONS "${CMAKE_MATCH_1}")
    endforeach()
    set(${OUT} ${CAPTIONS} PARENT_SCOPE)
endfunction()

# The catalogs' captions for the page, which has no gettext: a script that
# sets ZarnokWords, each language's Yes, No and OK "|" apart (empty where
# it is English's, which the page has from the game), and a fourth, "1",
# where po/RTL names the language, by the browser's language tag in small
# letters ("pt-br").
function(zarnok_write_page_catalogs OUT)
    set(WORDS)
    foreach(LANG IN LISTS ZARNOK_LANGUAGES)
        zarnok_catalog_captions(${LANG} CAPTIONS)
        # A string, not a list: a list loses an empty first caption.
        set(SHOWN "")
        foreach(I RANGE 2)
            list(GET CAPTIONS ${I} CAPTION)
            list(GET ZARNOK_BOX_MSGIDS ${I} MSGID)
            if(CAPTION STREQUAL MSGID)
                set(CAPTION "")
            elseif(CAPTION MATCHES "[|]")
                message(FATAL_ERROR "po/${LANG}.po: the page cannot tell \"${CAPTION}\" apart from the next caption")
            endif()
            if(I GREATER 0)
                string(APPEND SHOWN "|")
            endif()
            string(APPEND SHOWN "${CAPTION}")
        endforeach()
        if(LANG IN_LIST ZARNOK_RTL_LANGUAGES)
            string(APPEND SHOWN "|1")
        endif()
        string(TOLOWER "${LANG}" TAG)
        string(REPLACE "_" "-" TAG "${TAG}")
        if(NOT TAG MATCHES "^[a-z]+$")
            set(TAG "\"${TAG}\"")
        endif()
        list(APPEND WORDS "${TAG}:\"${SHOWN}\"")
    endforeach()
    list(JOIN WORDS "," WORDS)
    file(CONFIGURE OUTPUT ${OUT} CONTENT "var ZarnokWords={${WORDS}};\n")
endfunction()
