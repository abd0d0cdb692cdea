# What a build of this tree delivers, for the scripts that check or release it
# (sourced): paths relative to the tree, one a line.
#   zarnok_version        the project's version, from CMakeLists.txt
#   zarnok_packages DIR   the .deb, the Windows installer and zip, the page and
#                         every file of the installable site, as DIR holds them
#   zarnok_executables    the Linux and Windows executables the packages hold

zarnok_version() {
    sed -n 's/^project(zarnok VERSION \([^ )]*\).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt"
}

zarnok_packages() {
    local version
    version=$(zarnok_version)
    printf '%s\n' "build/zarnok_${version}_amd64.deb" \
        "build-win/zarnok-$version-win64.exe" "build-win/zarnok-$version-win64.zip" build-web/zarnok.html
    (cd "$1" && find build-web/site -type f | LC_ALL=C sort)
}

zarnok_executables() {
    printf '%s\n' build/shell/zarnok build-win/shell/zarnok.exe
}
