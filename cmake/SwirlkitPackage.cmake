# The Debian package of the game: `cpack -G DEB` in a configured build (scripts/package builds one from the
# release preset and checks it). It holds the executable (bin/), its content (share/swirlkit/content), the
# menu entry, the icon and the AppStream metainfo; the executable finds its content from where it lies, so
# the package works installed under /usr and unpacked into any folder alike.

set(SWIRLKIT_APPSTREAM_ID org.swirlkit.Swirlkit)
set(SWIRLKIT_METAINFO ${PROJECT_SOURCE_DIR}/packaging/${SWIRLKIT_APPSTREAM_ID}.metainfo.xml)

# Software centres show the newest release of the metainfo as the version; a package whose version says
# otherwise would be announced wrongly.
file(READ ${SWIRLKIT_METAINFO} SWIRLKIT_METAINFO_TEXT)
string(REGEX MATCH "<release version=\"([^\"]*)\"" SWIRLKIT_METAINFO_RELEASE "${SWIRLKIT_METAINFO_TEXT}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${SWIRLKIT_METAINFO}: its newest release is '${CMAKE_MATCH_1}', the project's version "
                      "is ${PROJECT_VERSION}: add a <release> for it at the top of <releases>")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SWIRLKIT_METAINFO})
install(FILES ${SWIRLKIT_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(SWIRLKIT_PACKAGE_MAINTAINER "Swirlkit developers <developers@swirlkit.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME swirlkit)
set(CPACK_PACKAGE_VENDOR "Swirlkit developers")
set(CPACK_PACKAGE_CONTACT "${SWIRLKIT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://swirlkit.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual game: paint soft toys to order, drop a ball down a tower")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SWIRLKIT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the executable links come from dpkg-shlibdeps. What it opens at run time shlibdeps cannot see:
# the GL and EGL drivers (through libepoxy), SDL_mixer (with the first sound device) and libnotify (with the
# first desktop reminder, and only then, so it is a recommendation).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libnotify4")
# The long description; CPack puts the summary above it, as Debian's control file has it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Swirlkit is a casual game with two modes. In the workshop you paint soft
toys to your customers' orders and get paid in coins by how well your paint
matches; coins buy more palettes and more toys. In the ball-drop game a
ball dressed as one of your toys smashes down a tower of turning rings.
.
The game needs no network: its videos are its own, played on the machine.")

include(CPack)
