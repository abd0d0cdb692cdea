# Installing the game as Debian installs its games: the executable in
# <prefix>/games, a desktop entry with its AppStream metadata, the icon at the
# sizes desktops show, a manual page, and the copyright and changelog; and a
# Debian package of the same files (`cpack -G DEB` in the build folder).
if(TARGET zarnok AND NOT WIN32)
    include(GNUInstallDirs)
    set(ZARNOK_INSTALL_GAMESDIR games CACHE PATH "Where the executable goes, under the prefix")
    # The desktop entry and its AppStream metadata are named by the game's id
    # (ZARNOK_APP_ID); an X desktop still matches the game's window to the
    # entry by the window's class (StartupWMClass).

    install(TARGETS zarnok RUNTIME DESTINATION ${ZARNOK_INSTALL_GAMESDIR})
    # Stripped as Debian strips: also the compiler's version notes, which the
    # program never reads.
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZARNOK_INSTALL_GAMESDIR}/zarnok\" COMMAND_ERROR_IS_FATAL ANY)
    endif()")
    install(FILES ${PROJECT_SOURCE_DIR}/assets/${ZARNOK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/${ZARNOK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/zarnok.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
    foreach(SIZE 64 128 256)
        install(FILES ${PROJECT_SOURCE_DIR}/assets/zarnok-${SIZE}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${SIZE}x${SIZE}/apps RENAME zarnok.png)
    endforeach()

    # Compressed as Debian wants them: the most, and without a name or time
    # stamp, so that the same source always gives the same package.
    set(GZIPPED)
    foreach(FILE zarnok.6 changelog)
        set(OUT ${PROJECT_BINARY_DIR}/docs/${FILE}.gz)
        add_custom_command(OUTPUT ${OUT}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/docs
            COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/${FILE} > ${OUT}
            DEPENDS ${PROJECT_SOURCE_DIR}/docs/${FILE}
            COMMENT "Compressing docs/${FILE}")
        list(APPEND GZIPPED ${OUT})
    endforeach()
    add_custom_target(zarnok_docs ALL DEPENDS ${GZIPPED})
    install(FILES ${PROJECT_BINARY_DIR}/docs/zarnok.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${PROJECT_SOURCE_DIR}/docs/copyright ${PROJECT_BINARY_DIR}/docs/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DOCDIR})

    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME zarnok)
    set(CPACK_PACKAGE_VENDOR Quillet)
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-screen arcade shooting game")
    set(CPACK_PACKAGE_DESCRIPTION "One alien ship crosses the top of the window, turning and dropping at the
edges; you steer your ship along the bottom and fire straight up. Every hit
makes the alien smaller, lower and faster.")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_STRIP_FILES ON)
    set(ZARNOK_MAINTAINER "Zarnok maintainers <maintainers@zarnok.invalid>" CACHE STRING "Maintainer field of the Debian package")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZARNOK_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    # The libraries the executable links, with their versions, as the system's
    # own packages declare them; without the tool that finds them, SDL's
    # runtime is named by hand. The message boxes' font is no library, so it
    # is always named; nor are their text libraries linked (the first box
    # loads them), so those are named too, at the versions that have every
    # function the boxes call.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-ttf-2.0-0 (>= 2.0.15), libfontconfig1 (>= 2.12.6)")
    find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(DPKG_SHLIBDEPS)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    else()
        string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-2.0-0")
    endif()
    # On Wayland the window's title bar is drawn by libdecor's plugin; without
    # it the game plays in a window with no title bar.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libdecor-0-plugin-1-cairo)
    # The boxes' buttons in Chinese, Japanese and Korean need a font that
    # has them (DejaVu Sans has every other language's): without one they
    # are written in English.
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-noto-cjk | fonts-wqy-microhei")
    # cpack installs as `cmake --install` does, and would write its own list of
    # files over build/install_manifest.txt, the list the README's uninstall
    # line reads (or fail on it, left root's by `sudo cmake --install`).
    # Installing the component every file is in keeps cpack's list apart.
    set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
    include(CPack)
endif()

if(TARGET zarnok AND NOT WIN32 AND ZARNOK_TESTS)
    string(REPLACE ";" "," LANGUAGES "${ZARNOK_LANGUAGES}")
    add_test(NAME E2E.InstallAndPackage
        COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DSOURCE=${PROJECT_SOURCE_DIR}
                -DLANGUAGES=${LANGUAGES}
                -DWORK=${PROJECT_BINARY_DIR}/install-check -DVERSION=${PROJECT_VERSION}
                -DAPP_ID=${ZARNOK_APP_ID} -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
    set_tests_properties(E2E.InstallAndPackage PROPERTIES LABELS e2e TIMEOUT 300)
endif()
