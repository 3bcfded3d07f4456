# Run by cpack once the files are staged, before the package is written: the
# content check of the simulator on the assets the package holds, so that no
# package is made from a broken sheet, scene or text. Its lines are shown as
# they are, and cpack stops.
#   CPACK_PEDIACHIR_SIM: the simulator; CPACK_PEDIACHIR_CONTENT: the assets
#   folder to check (the build's; `cpack -D CPACK_PEDIACHIR_CONTENT=DIR` checks another).
#   CPACK_PEDIACHIR_PACKS: content packs to put in the package (a list, empty
#   by default; `cpack -D "CPACK_PEDIACHIR_PACKS=a.zip;b.zip"`): each is
#   checked with the game's data, then its files are written into the staged
#   assets, which the package installs as the game's own.
set(content "${CPACK_PEDIACHIR_CONTENT}")
set(pack_options "")
if(CPACK_PEDIACHIR_PACKS)
  # With DESTDIR staging the files sit under the install prefix inside the temporary folder.
  set(staged_assets "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/pediachir/assets")
  if(NOT IS_DIRECTORY "${staged_assets}")
    message(FATAL_ERROR "Paquets de contenu : ressources préparées introuvables (${staged_assets})")
  endif()
  foreach(pack IN LISTS CPACK_PEDIACHIR_PACKS)
    list(APPEND pack_options --pack "${pack}")
  endforeach()
  list(APPEND pack_options --write-pack-files "${staged_assets}")
endif()
execute_process(COMMAND "${CPACK_PEDIACHIR_SIM}" --check-content --assets "${content}" ${pack_options}
                RESULT_VARIABLE status OUTPUT_VARIABLE lines ERROR_VARIABLE lines)
if(NOT status EQUAL 0)
  # A plain message keeps each line whole; an error's text would be rewrapped.
  message("${lines}")
  message(FATAL_ERROR "Vérification du contenu (${content}) : le paquet n'est pas construit. "
                      "Corriger ces lignes, vérifier avec pediachir-sim --check-content, puis reconstruire.")
endif()
message(STATUS "Vérification du contenu : ${lines}")
