# The desktop game as a Debian package: `cpack -G DEB` in the build folder (or
# tools/deb-package.sh) gives pediachir_<version>_amd64.deb with what
# `cmake --install` puts under /usr: the program, its assets, the desktop entry,
# the icon, the manual page and /usr/share/doc/pediachir. Its dependencies are
# read off the program by dpkg-shlibdeps (the SDL2 runtime libraries and the C
# and C++ ones), plus Debian's Andika, which the fonts link to. The content
# check runs on the staged assets first: a broken sheet makes no package.
set(PEDIACHIR_DEB_MAINTAINER "Salvoria <contact@salvoria.fr>" CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pediachir)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Salvoria)
set(CPACK_PACKAGE_CONTACT "${PEDIACHIR_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jeu éducatif sur sept pathologies chirurgicales de l'enfant")
# The summary above is the first line; this is the paragraph under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "PédiaChir fait répondre à quatre questions, autour d'un patient animé, sur
l'appendicite, la hernie inguinale, l'invagination intestinale aiguë,
l'occlusion intestinale, la sténose du pylore, l'amygdalectomie et
l'adénoïdectomie. Pour les étudiants en soins infirmiers et en médecine.")
# A game that teaches, installed in /usr/bin: Debian's "education".
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-sil-andika)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.salvoria.fr/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install runs with the prefix /usr itself (and a staging DESTDIR), which
# is how the fonts' install knows to link to the system's.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# The check reads the build's assets, which the staged ones are a copy of:
# the staged fonts are links that only resolve once installed.
set(CPACK_PEDIACHIR_SIM ${CMAKE_BINARY_DIR}/src/pediachir-sim)
set(CPACK_PEDIACHIR_CONTENT ${PEDIACHIR_ASSET_BUILD_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/dist/check_packaged_content.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
