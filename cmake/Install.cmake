# Installing the game like any desktop program: the executable, a desktop entry
# and the icon, so that it shows up in the desktop's menu; and a Debian package
# of the same files (`cpack -G DEB` in the build folder).
if(TARGET zarnok)
    include(GNUInstallDirs)
    install(TARGETS zarnok RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/assets/zarnok.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/zarnok.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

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
    # The libraries the executable links, with their versions, as the system's
    # own packages declare them; without the tool that finds them, SDL's
    # runtime is named by hand.
    find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(DPKG_SHLIBDEPS)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    else()
        set(CPACK_DEBIAN_PACKAGE_DEPENDS libsdl2-2.0-0)
    endif()
    # On Wayland the window's title bar is drawn by libdecor's plugin; without
    # it the game plays in a window with no title bar.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libdecor-0-plugin-1-cairo)
    include(CPack)
endif()

if(TARGET zarnok AND ZARNOK_TESTS)
    add_test(NAME E2E.InstallAndPackage
        COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DSOURCE=${PROJECT_SOURCE_DIR}
                -DWORK=${PROJECT_BINARY_DIR}/install-check -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
    set_tests_properties(E2E.InstallAndPackage PROPERTIES LABELS e2e TIMEOUT 120)
endif()
