# The libraries outside Qt, as targets every module links the same way on
# every platform:
#   CURL::libcurl     libcurl (FTP)
#   OpenSSL::Crypto   OpenSSL's libcrypto (MD5)
#   relatorios::gmime GMime 3 with the GLib libraries it needs (e-mail)
#   relatorios::zint  Zint (bar codes)
# Each comes from its CMake package where it ships one (vcpkg's on Windows),
# from pkg-config where that is at hand (Debian's GMime), or else from its
# header and library files found directly, without pkg-config. Debug and
# release files are told apart, so that a Debug build of a
# multi-configuration generator (Visual Studio) links vcpkg's debug
# libraries (debug/lib) and every other configuration the release ones.

find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)

# vcpkg's installed tree for the target, when vcpkg's toolchain is in use.
set(RELATORIOS_VCPKG_PREFIX "")
if(DEFINED VCPKG_INSTALLED_DIR AND DEFINED VCPKG_TARGET_TRIPLET)
  set(RELATORIOS_VCPKG_PREFIX "${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}")
endif()

# relatorios_find_library(<var> NAMES name...): the release file in <var>
# and, under vcpkg, the debug file of the same name in <var>_DEBUG.
function(relatorios_find_library var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "NAMES")
  find_library(${var} NAMES ${arg_NAMES})
  if(RELATORIOS_VCPKG_PREFIX)
    find_library(${var}_DEBUG NAMES ${arg_NAMES} PATHS "${RELATORIOS_VCPKG_PREFIX}/debug/lib"
                 NO_DEFAULT_PATH)
  endif()
endfunction()

# relatorios_import_library(<target> <var> [INCLUDES dir...] [LINKS item...]):
# an imported library made of the files relatorios_find_library() found.
function(relatorios_import_library target var)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "INCLUDES;LINKS")
  if(NOT ${var})
    message(FATAL_ERROR "${var}: library not found (see docs/windows.md for the vcpkg ports)")
  endif()
  add_library(${target} UNKNOWN IMPORTED)
  set_target_properties(
    ${target} PROPERTIES IMPORTED_LOCATION "${${var}}" INTERFACE_INCLUDE_DIRECTORIES
                                                      "${arg_INCLUDES}" INTERFACE_LINK_LIBRARIES
                                                      "${arg_LINKS}")
  if(${var}_DEBUG)
    set_target_properties(
      ${target}
      PROPERTIES IMPORTED_CONFIGURATIONS "RELEASE;DEBUG"
                 IMPORTED_LOCATION_RELEASE "${${var}}"
                 IMPORTED_LOCATION_DEBUG "${${var}_DEBUG}"
                 MAP_IMPORTED_CONFIG_RELWITHDEBINFO Release
                 MAP_IMPORTED_CONFIG_MINSIZEREL Release)
  endif()
endfunction()

# Find modules that know only one file per library (FindOpenSSL under
# vcpkg) get vcpkg's debug file of the same name for Debug builds.
function(relatorios_add_vcpkg_debug_file target)
  if(NOT RELATORIOS_VCPKG_PREFIX OR NOT TARGET ${target})
    return()
  endif()
  get_target_property(release ${target} IMPORTED_LOCATION_RELEASE)
  if(NOT release)
    get_target_property(release ${target} IMPORTED_LOCATION)
  endif()
  get_target_property(debug ${target} IMPORTED_LOCATION_DEBUG)
  get_filename_component(name "${release}" NAME)
  set(candidate "${RELATORIOS_VCPKG_PREFIX}/debug/lib/${name}")
  if(release AND NOT debug AND EXISTS "${candidate}")
    set_property(TARGET ${target} APPEND PROPERTY IMPORTED_CONFIGURATIONS DEBUG)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION_DEBUG "${candidate}"
                                               IMPORTED_LOCATION_RELEASE "${release}")
  endif()
endfunction()
relatorios_add_vcpkg_debug_file(OpenSSL::Crypto)
relatorios_add_vcpkg_debug_file(OpenSSL::SSL)

# GMime 3: pkg-config's gmime-3.0 where there is one; otherwise the headers
# and libraries of GMime, GIO, GObject and GLib found directly.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(GMIME QUIET IMPORTED_TARGET gmime-3.0)
endif()
add_library(relatorios::gmime INTERFACE IMPORTED)
if(TARGET PkgConfig::GMIME)
  target_link_libraries(relatorios::gmime INTERFACE PkgConfig::GMIME)
else()
  find_path(GMIME_INCLUDE_DIR gmime/gmime.h PATH_SUFFIXES gmime-3.0)
  find_path(GLIB_INCLUDE_DIR glib.h PATH_SUFFIXES glib-2.0)
  relatorios_find_library(GLIB_LIBRARY NAMES glib-2.0)
  get_filename_component(glib_lib_dir "${GLIB_LIBRARY}" DIRECTORY)
  find_path(GLIBCONFIG_INCLUDE_DIR glibconfig.h HINTS "${glib_lib_dir}/glib-2.0/include"
            PATH_SUFFIXES glib-2.0/include glib-2.0)
  relatorios_find_library(GOBJECT_LIBRARY NAMES gobject-2.0)
  relatorios_find_library(GIO_LIBRARY NAMES gio-2.0)
  relatorios_find_library(GMIME_LIBRARY NAMES gmime-3.0 gmime-3 gmime)
  foreach(dir GMIME_INCLUDE_DIR GLIB_INCLUDE_DIR GLIBCONFIG_INCLUDE_DIR)
    if(NOT ${dir})
      message(FATAL_ERROR "GMime: ${dir} not found (see docs/windows.md for the vcpkg ports)")
    endif()
  endforeach()
  relatorios_import_library(relatorios_glib GLIB_LIBRARY INCLUDES ${GLIB_INCLUDE_DIR}
                            ${GLIBCONFIG_INCLUDE_DIR})
  relatorios_import_library(relatorios_gobject GOBJECT_LIBRARY LINKS relatorios_glib)
  relatorios_import_library(relatorios_gio GIO_LIBRARY LINKS relatorios_gobject)
  relatorios_import_library(relatorios_gmime_library GMIME_LIBRARY INCLUDES ${GMIME_INCLUDE_DIR}
                            LINKS relatorios_gio)
  target_link_libraries(relatorios::gmime INTERFACE relatorios_gmime_library)
endif()

# Zint: its CMake package where it ships one (vcpkg), otherwise zint.h and
# the library (Debian).
find_package(Zint CONFIG QUIET)
add_library(relatorios::zint INTERFACE IMPORTED)
if(TARGET zint::zint)
  target_link_libraries(relatorios::zint INTERFACE zint::zint)
elseif(TARGET zint::zint-static)
  target_link_libraries(relatorios::zint INTERFACE zint::zint-static)
else()
  find_path(ZINT_INCLUDE_DIR zint.h)
  relatorios_find_library(ZINT_LIBRARY NAMES zint)
  relatorios_import_library(relatorios_zint_library ZINT_LIBRARY INCLUDES ${ZINT_INCLUDE_DIR})
  target_link_libraries(relatorios::zint INTERFACE relatorios_zint_library)
endif()
