# Run by cpack once it has packed (CPACK_POST_BUILD_SCRIPTS). A .deb is an ar
# archive of three members; cpack writes into each member's header the
# permissions its file had, which the umask chose, and dpkg reads none of
# them. They are written here as umask 022 gives them, 0644, so that the
# package is the same under any umask.
foreach(PACKAGE ${CPACK_PACKAGE_FILES})
    if(NOT PACKAGE MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${PACKAGE}" END)
    set(AT 8)  # past the archive's magic, "!<arch>\n"
    while(AT LESS END)
        # A member's header, in ASCII: name 16, time 12, owner 6, group 6,
        # mode 8 (octal), size 10 (decimal), "`\n"; its data is padded to an
        # even length.
        math(EXPR MODE_AT "${AT} + 40")
        math(EXPR SIZE_AT "${AT} + 48")
        file(READ "${PACKAGE}" SIZE OFFSET ${SIZE_AT} LIMIT 10)
        string(STRIP "${SIZE}" SIZE)
        execute_process(COMMAND printf "%-8s" 100644
                        COMMAND dd "of=${PACKAGE}" bs=1 seek=${MODE_AT} conv=notrunc status=none
                        COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR AT "${AT} + 60 + ${SIZE} + ${SIZE} % 2")
    endwhile()
endforeach()
