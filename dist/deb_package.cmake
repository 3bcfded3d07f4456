# The desktop game as a Debian package: `cpack -G DEB` in the build folder (or
# tools/deb-package.sh) gives pediachir_<version>_amd64.deb with what
# `cmake --install` puts under /usr: the program, its assets, the desktop entry
# and the icon. Its dependencies are read off the program by dpkg-shlibdeps
# (the SDL2 runtime libraries and the C and C++ ones).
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
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.salvoria.fr/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
