# Debian's hardening for the game and its libraries (what `dpkg-buildflags`
# adds to a package build): checked buffer functions, stack protection, a
# position-independent executable and read-only relocations, resolved at start.
# Left out under the sanitizers, which do their own checking, and for the
# Windows build, which is no Debian package.
option(ZARNOK_HARDEN "Build with Debian's hardening flags" ON)
if(ZARNOK_HARDEN AND NOT ZARNOK_SANITIZE AND NOT WIN32)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    # The checked functions need the optimiser.
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
