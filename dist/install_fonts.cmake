# Installs the game's fonts (run by `cmake --install` and by cpack). Under
# /usr, as the Debian package installs the game, they are links to the fonts
# of Debian's fonts-sil-andika, which the package depends on: one copy on the
# machine, kept up to date by Debian, its licence in that package's
# copyright. Anywhere else the fonts and their licence are copied.
#   PEDIACHIR_FONTS_BUILT: the build's assets/fonts; PEDIACHIR_ANDIKA_DIR:
#   where fonts-sil-andika puts them; PEDIACHIR_FONTS_DESTINATION: relative to the prefix.
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${PEDIACHIR_FONTS_DESTINATION}")
file(MAKE_DIRECTORY "${destination}")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  file(RELATIVE_PATH to_andika "/usr/${PEDIACHIR_FONTS_DESTINATION}" "${PEDIACHIR_ANDIKA_DIR}")
  foreach(font Andika-Regular.ttf Andika-Bold.ttf)
    message(STATUS "Installing: ${destination}/${font} -> ${to_andika}/${font}")
    file(CREATE_LINK "${to_andika}/${font}" "${destination}/${font}" SYMBOLIC)
  endforeach()
else()
  file(INSTALL "${PEDIACHIR_FONTS_BUILT}/" DESTINATION "${destination}")
endif()
