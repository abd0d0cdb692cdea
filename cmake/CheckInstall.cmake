# cmake -DBUILD=dir -DSOURCE=dir -DWORK=dir -DVERSION=x.y.z -DAPP_ID=id -DLANGUAGES=ll,ll_CC
#       -P CheckInstall.cmake
# Installs the build into a scratch DESTDIR and checks what lands there, then
# packs the Debian package and checks that it holds the same files, depends on
# SDL, the boxes' text libraries and their font, suggests the fonts of the
# boxes' Chinese, Japanese and Korean buttons, and passes lintian and the
# AppStream validator where they are installed.
file(REMOVE_RECURSE "${WORK}")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE RC OUTPUT_VARIABLE OUT ERROR_VARIABLE ERR)
    if(NOT RC EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${RC}):\n${OUT}${ERR}")
    endif()
    set(OUT "${OUT}${ERR}" PARENT_SCOPE)
endfunction()

function(expect_version WHAT FOUND)
    if(NOT FOUND STREQUAL VERSION)
        message(FATAL_ERROR "${WHAT} says version '${FOUND}', the project is ${VERSION}")
    endif()
endfunction()

# Compressed with gzip -9n: neither the file's name nor a time in the header
# (bytes 3 to 7: flags and time), so the same source gives the same package.
function(expect_plain_gzip FILE SOURCE_FILE)
    file(READ ${FILE} HEADER OFFSET 3 LIMIT 5 HEX)
    if(NOT HEADER STREQUAL "0000000000")
        message(FATAL_ERROR "${FILE} carries a name or a time stamp: ${HEADER}")
    endif()
    run(gzip -dc ${FILE})
    file(READ ${SOURCE_FILE} TEXT)
    if(NOT OUT STREQUAL TEXT)
        message(FATAL_ERROR "${FILE} is not ${SOURCE_FILE} compressed")
    endif()
endfunction()

set(ICON_SIZES 32 64 128 256)
set(EXPECTED games/zarnok share/applications/${APP_ID}.desktop share/doc/zarnok/changelog.gz
    share/doc/zarnok/copyright share/man/man6/zarnok.6.gz share/metainfo/${APP_ID}.metainfo.xml)
foreach(SIZE ${ICON_SIZES})
    list(APPEND EXPECTED share/icons/hicolor/${SIZE}x${SIZE}/apps/zarnok.png)
endforeach()
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
foreach(LANG ${LANGUAGES})
    list(APPEND EXPECTED share/locale/${LANG}/LC_MESSAGES/zarnok.mo)
endforeach()
list(SORT EXPECTED)

run(${CMAKE_COMMAND} -E env DESTDIR=${WORK}/root ${CMAKE_COMMAND} --install ${BUILD} --prefix /opt/zarnok)
file(GLOB_RECURSE FOUND LIST_DIRECTORIES false RELATIVE ${WORK}/root/opt/zarnok ${WORK}/root/*)
list(SORT FOUND)
if(NOT FOUND STREQUAL "${EXPECTED}")
    message(FATAL_ERROR "installed under DESTDIR/opt/zarnok: ${FOUND}\nexpected: ${EXPECTED}")
endif()
set(ROOT ${WORK}/root/opt/zarnok)
run(test -x ${ROOT}/games/zarnok)

# The 32 px icon is the committed one; the larger ones are its enlargements.
foreach(SIZE ${ICON_SIZES})
    set(DRAWN zarnok-${SIZE}.png)
    if(SIZE EQUAL 32)
        set(DRAWN zarnok.png)
    endif()
    run(${CMAKE_COMMAND} -E compare_files ${SOURCE}/assets/${DRAWN} ${ROOT}/share/icons/hicolor/${SIZE}x${SIZE}/apps/zarnok.png)
endforeach()

# The catalogs are the build's.
foreach(LANG ${LANGUAGES})
    set(MO ${LANG}/LC_MESSAGES/zarnok.mo)
    run(${CMAKE_COMMAND} -E compare_files ${BUILD}/locale/${MO} ${ROOT}/share/locale/${MO})
endforeach()

run(desktop-file-validate ${ROOT}/share/applications/${APP_ID}.desktop)
if(NOT OUT STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${OUT}")
endif()

# The manual page and the changelog, compressed as Debian wants, of this version.
expect_plain_gzip(${ROOT}/share/man/man6/zarnok.6.gz ${SOURCE}/docs/zarnok.6)
file(READ ${SOURCE}/docs/zarnok.6 MAN)
string(REGEX MATCH "\n\\.TH ZARNOK 6 [^ ]+ \"Zarnok ([^\"]+)\"" TH "\n${MAN}")
expect_version("the manual page's .TH line" "${CMAKE_MATCH_1}")
expect_plain_gzip(${ROOT}/share/doc/zarnok/changelog.gz ${SOURCE}/docs/changelog)
run(dpkg-parsechangelog -l ${SOURCE}/docs/changelog -S Version)
string(STRIP "${OUT}" CHANGELOG_VERSION)
expect_version("the changelog's latest entry" "${CHANGELOG_VERSION}")
run(${CMAKE_COMMAND} -E compare_files ${SOURCE}/docs/copyright ${ROOT}/share/doc/zarnok/copyright)

# The metainfo names the desktop entry it belongs to, and this release.
file(READ ${ROOT}/share/metainfo/${APP_ID}.metainfo.xml METAINFO)
foreach(PART "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
             "<release version=\"${VERSION}\"")
    string(FIND "${METAINFO}" "${PART}" AT)
    if(AT LESS 0)
        message(FATAL_ERROR "the metainfo lacks ${PART}")
    endif()
endforeach()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    # Fails on any error or warning; infos are named in the README.
    run(${APPSTREAMCLI} validate --no-net ${ROOT}/share/metainfo/${APP_ID}.metainfo.xml)
    message(STATUS "appstreamcli validate:\n${OUT}")
endif()

run(cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK}/deb)
file(GLOB DEB ${WORK}/deb/zarnok_*.deb)
if(NOT DEB)
    message(FATAL_ERROR "cpack made no zarnok_*.deb")
endif()
run(dpkg-deb --contents ${DEB})
foreach(F ${EXPECTED})
    if(NOT OUT MATCHES "\\./usr/${F}\n")
        message(FATAL_ERROR "the package lacks /usr/${F}:\n${OUT}")
    endif()
endforeach()
run(dpkg-deb --field ${DEB} Depends)
foreach(PACKAGE "libsdl2-2\\.0-0" "fonts-dejavu-core" "libsdl2-ttf-2\\.0-0" "libfontconfig1")
    if(NOT OUT MATCHES "(^|, )${PACKAGE}( |,|\n|$)")
        message(FATAL_ERROR "the package does not depend on ${PACKAGE}: ${OUT}")
    endif()
endforeach()
# The fonts the boxes' Chinese, Japanese and Korean buttons are drawn in.
run(dpkg-deb --field ${DEB} Suggests)
foreach(PACKAGE "fonts-noto-cjk" "fonts-wqy-microhei")
    if(NOT OUT MATCHES "(^|[,|] ?)${PACKAGE}( |,|\n|$)")
        message(FATAL_ERROR "the package does not suggest ${PACKAGE}: ${OUT}")
    endif()
endforeach()
find_program(LINTIAN lintian)
if(LINTIAN)
    run(${LINTIAN} --fail-on error,warning --info ${DEB})
    message(STATUS "lintian:\n${OUT}")
endif()
