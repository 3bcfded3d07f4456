# Debian's header-only JSON library for the Emscripten build. Debian's own
# package file points at /usr/include, whose C library headers would shadow
# Emscripten's; this one exposes the nlohmann/ folder alone.
set(_json_headers /usr/include/nlohmann CACHE PATH "Debian's nlohmann/ header folder")
if(NOT EXISTS ${_json_headers}/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp introuvable dans ${_json_headers} (paquet nlohmann-json3-dev)")
endif()
set(_json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${_json_include})
if(NOT EXISTS ${_json_include}/nlohmann)
  file(CREATE_LINK ${_json_headers} ${_json_include}/nlohmann SYMBOLIC)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_json_include})
endif()
