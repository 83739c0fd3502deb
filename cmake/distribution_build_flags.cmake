# Builds with the distribution's hardening flags as dpkg-buildflags gives them, every one of them on
# (hardening=+all, so -Wl,-z,now too), as Debian builds its own packages; DEB_BUILD_MAINT_OPTIONS
# may change them as it does there. The build type still chooses optimisation and debugging
# information, so dpkg-buildflags' -O and -g are left out. A Debug build gets none: _FORTIFY_SOURCE
# needs optimisation, and the sanitizer build is a Debug build of its own.
option(GLYPHFEED_DISTRIBUTION_FLAGS "Build with the hardening flags that dpkg-buildflags gives" ON)
# Whether they are on, for the package's test, which checks them only where they are.
set(GLYPHFEED_HARDENED OFF)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT GLYPHFEED_DISTRIBUTION_FLAGS OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  return()
endif()
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags is missing (Debian package dpkg-dev): building without the distribution's hardening flags")
  return()
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
            ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O|g)")
  set(distribution_${kind} ${flags})
endforeach()
add_compile_options(${distribution_CPPFLAGS} ${distribution_CXXFLAGS})
set(GLYPHFEED_HARDENED ON)
add_link_options(${distribution_LDFLAGS})
list(JOIN distribution_CPPFLAGS " " shown_cpp)
list(JOIN distribution_CXXFLAGS " " shown_cxx)
list(JOIN distribution_LDFLAGS " " shown_ld)
message(STATUS "The distribution's build flags: ${shown_cpp} ${shown_cxx} ${shown_ld}")
