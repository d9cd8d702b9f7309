# relatorios_add_module(<name> SOURCES <file>... LIBS <library>...): a module
# the program loads when a job first needs it (src/platform/module_loader.h),
# so that its libraries stay out of every other mode's start. Built beside the
# program under the same name on every platform (<name>.so, <name>.dll) and
# stamped with the program's version, which the loader checks; installed by
# cmake/instalacao*.cmake where the loader looks.
function(relatorios_add_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS")
  add_library(${name} MODULE ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  target_compile_definitions(${name} PRIVATE RELATORIOS_VERSAO="${PROJECT_VERSION}")
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  if(NOT MSVC)
    # The code inside binds to itself, never to the program's copies of the
    # same static libraries, and only the entry point is exported.
    target_link_options(${name} PRIVATE "LINKER:-Bsymbolic" "LINKER:--exclude-libs,ALL"
                        "LINKER:--as-needed")
  endif()
  set_property(GLOBAL APPEND PROPERTY RELATORIOS_MODULES ${name})
endfunction()
