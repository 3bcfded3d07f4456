# The compile and link flags Debian builds its packages with, hardening all
# on: stack protector, _FORTIFY_SOURCE, read-only relocations bound at start
# (BIND_NOW). Taken from dpkg-buildflags so that they follow Debian's policy;
# the optimisation and debug flags stay the build type's own.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "Hardening: dpkg-buildflags not found, the game is built without Debian's hardening flags")
  return()
endif()

function(pediachir_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-O|^-g$|^-ffile-prefix-map=")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

pediachir_buildflags(CPPFLAGS hardening_cppflags)
pediachir_buildflags(CXXFLAGS hardening_cxxflags)
pediachir_buildflags(LDFLAGS hardening_ldflags)
add_compile_options(${hardening_cppflags} ${hardening_cxxflags})
add_link_options(${hardening_ldflags})
message(STATUS "Hardening: ${hardening_cppflags} ${hardening_cxxflags} ${hardening_ldflags}")
