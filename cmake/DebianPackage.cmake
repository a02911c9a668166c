# The Debian package: "cpack -G DEB" in the build folder makes tarnovix_<version>_<arch>.deb of
# what "cmake --install" puts under /usr. Its dependencies are Debian's package names, so that
# "apt install ./tarnovix_*.deb" brings everything the program needs.

set(CPACK_PACKAGE_NAME tarnovix)
set(CPACK_PACKAGE_VENDOR Quillanbrook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Make audio CDs, MP3 and video discs, data discs and ISO images")
# Lines of the long description stay under 80 characters, as Debian's policy asks.
set(CPACK_PACKAGE_DESCRIPTION
    "Tarnovix makes optical discs from one window with one burn button: Audio CDs
from any audio file, MP3 CDs and DVDs, video DVDs that play in a DVD player,
video Blu-ray discs, data CDs, DVDs and Blu-ray discs, ISO images of folders,
image burning, disc copies and erasing.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quillanbrook.com")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build is RelWithDebInfo; the package carries the programs without their debugging data.
set(CPACK_STRIP_FILES TRUE)
# ... and without the compiler's notes, which strip leaves.
set(CPACK_STRIP_PROGRAM "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripPackageFiles.cmake)

set(TARNOVIX_PACKAGE_MAINTAINER "Quillanbrook <tarnovix@quillanbrook.com>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARNOVIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The libraries the programs link (libburn4, libisofs6, libisoburn1, Qt, ...) are read from
# the binaries by dpkg-shlibdeps, with their versions. drutil loads libdbus-1-3 itself, only
# to unmount a disc through UDisks2, so that one is named below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no binary links but the program runs or loads: ffmpeg behind the Resources link, the Video DVD's authoring and image tools, the Qt plugins that load the SVG icons
# (qt6-svg-plugins from Debian 13 on, inside libqt6svg6 in Debian 12), and the GStreamer
# elements Qt Multimedia plays the preview with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libdbus-1-3, ffmpeg, dvdauthor, genisoimage, qt6-svg-plugins | libqt6svg6, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
# Unmounting a disc the desktop mounted goes through UDisks2; more preview formats; the help
# pages open through xdg-open; Qt's Wayland platform plugin, so that the window is a native one
# on a Wayland desktop (without it Qt falls back to X11 through XWayland); Qt's own texts (the
# standard dialogs') in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "udisks2, gstreamer1.0-libav, gstreamer1.0-plugins-bad, xdg-utils, qt6-wayland, qt6-translations-l10n")

include(CPack)
