# The boxes' button captions in the player's language: po/ holds a catalog
# per language (po/LINGUAS names them, po/RTL those written right to left).
# Each is checked and compiled with msgfmt into
# <build>/locale/<lang>/LC_MESSAGES/zarnok.mo, the tree gettext looks up,
# and installed the same way under share/locale. Windows writes its own
# boxes' buttons, so its build carries no catalogs; the page's build reads
# the lists alone.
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
