# Installing the Windows game: an installer made with NSIS
# (zarnok-<version>-win64.exe: Program Files, a Start-menu shortcut "Zarnok"
# with the game's icon, an uninstaller in Apps & features) and a portable zip
# with zarnok.exe alone. In the build folder: cpack
if(TARGET zarnok)
    install(TARGETS zarnok RUNTIME DESTINATION .)

    set(CPACK_GENERATOR NSIS ZIP)
    set(CPACK_PACKAGE_NAME zarnok)
    set(CPACK_PACKAGE_VENDOR Quillet)
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Zarnok by Quillet, a single-screen arcade shooting game")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY Zarnok)
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zarnok)
    set(CPACK_SYSTEM_NAME win64)
    set(CPACK_STRIP_FILES ON)
    # The zip holds the game itself, not a folder.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

    # The Start-menu folder and its shortcut "Zarnok" to the game, which
    # carries its own icon.
    set(CPACK_PACKAGE_EXECUTABLES zarnok Zarnok)
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
    set(CPACK_NSIS_PACKAGE_NAME Zarnok)
    set(CPACK_NSIS_DISPLAY_NAME Zarnok)
    set(CPACK_NSIS_INSTALLED_ICON_NAME zarnok.exe)
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/zarnok.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/zarnok.ico)
    set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
    # A 64-bit installer for a 64-bit game, under the 64-bit Program Files;
    # NSIS would make a 32-bit one otherwise. Without the times of the files
    # it packs, which it would keep: cpack writes one of them, the settings of
    # the installer's page, as it packs.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode\nSetDateSave off")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    include(CPack)
endif()
