# Run by cpack once the files are staged, before the package is written: the
# content check of the simulator on the assets the package holds, so that no
# package is made from a broken sheet, scene or text. Its lines are shown as
# they are, and cpack stops.
#   CPACK_PEDIACHIR_SIM: the simulator; CPACK_PEDIACHIR_CONTENT: the assets
#   folder to check (the build's; `cpack -D CPACK_PEDIACHIR_CONTENT=DIR` checks another).
set(content "${CPACK_PEDIACHIR_CONTENT}")
execute_process(COMMAND "${CPACK_PEDIACHIR_SIM}" --check-content --assets "${content}"
                RESULT_VARIABLE status OUTPUT_VARIABLE lines ERROR_VARIABLE lines)
if(NOT status EQUAL 0)
  # A plain message keeps each line whole; an error's text would be rewrapped.
  message("${lines}")
  message(FATAL_ERROR "Vérification du contenu (${content}) : le paquet n'est pas construit. "
                      "Corriger ces lignes, vérifier avec pediachir-sim --check-content, puis reconstruire.")
endif()
message(STATUS "Vérification du contenu : ${lines}")
