# The same source builds to the same bytes, wherever and whenever it is built
# (docs/reproducible.md). The folders the source and the build are in reach
# the debug information, __FILE__ and the assertions' messages: they are
# mapped to fixed names; the build folder's last, as it may lie inside the
# source and GCC and Clang try the last mapping given first.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
if(WIN32)
    # The linker writes the time it links into the executable's header (and
    # so changes the header's checksum); Windows starts a program without
    # looking at either.
    add_link_options(-Wl,--no-insert-timestamp)
endif()
# The packages hold the commit's time, and the permissions do not depend on
# the umask: the folders an install makes are 0755 (the files have theirs from
# install()), and so are those that the packages hold.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackSourceDate.cmake)
set(CPACK_ZARNOK_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackDebMembers.cmake)
