#!/usr/bin/env bash
# Installs the Debian packages the game needs that are missing here.
#   setup-debian.sh play   what building and playing need
#   setup-debian.sh unit   that, and what the unit tests need (GoogleTest)
#   setup-debian.sh test   that, and what the tests need (Xvfb, xdotool, wine, ...)
#   setup-debian.sh windows  what cross-building the Windows game needs
#   setup-debian.sh web    what building the web page needs
set -euo pipefail

# The message boxes' text needs SDL_ttf, fontconfig and a font; libx11-dev:
# the game asks the X server for the window manager's frame and the desktop's
# Xft.dpi; libdecor's plugin draws the title bar on Wayland; gettext's msgfmt
# compiles the boxes' button captions of each language.
packages=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core
          libx11-dev libdecor-0-plugin-1-cairo gettext)
# The -posix compilers: GoogleTest needs std::mutex; its sources come with libgtest-dev.
windows=(cmake make g++-mingw-w64-x86-64-posix libgtest-dev nsis)
# Debian's emscripten works offline, its system libraries prebuilt; g++ builds
# the drawing program that draws the site's icons.
web=(cmake make emscripten g++)
case "${1:-play}" in
unit)
    packages+=(libgtest-dev)
    ;;
test)
    packages+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils xfonts-base
               imagemagick desktop-file-utils dpkg-dev
               clang libclang-rt-14-dev valgrind
               openbox mutter xfwm4 weston dbus-daemon x11-xserver-utils
               "${windows[@]}" wine wine64
               locales  # glibc's locales' sources: the system's boxes in German under wine
               fonts-wqy-microhei  # a CJK font, for the boxes in Japanese (without it: in English)
               lintian appstream  # what a distribution checks a package with
               faketime diffoscope-minimal  # a build at another time, and what differs
               "${web[@]}" chromium chromium-driver python3-selenium  # the page in a real browser
               firefox-esr webkit2gtk-driver nodejs)  # and in Firefox and WebKit, driven from node
    ;;
windows)
    packages=("${windows[@]}")
    ;;
web)
    packages=("${web[@]}")
    ;;
esac
# The page's build minifies with npm's terser, and the page's tests run on
# npm's drivers. npm comes with Debian's nodejs as a package of its own, with
# other builds of node inside it; only where there is none.
case "${1:-play}" in test|web) command -v npm >/dev/null || packages+=(npm) ;; esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
