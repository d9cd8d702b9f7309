# The Windows installer folder: `cmake --install build/windows-msvc --config
# RelWithDebInfo --prefix <folder>` puts there everything an installation
# needs beside relatorios.exe (docs/windows.md):
#   relatorios.exe and its modules (relatorios_modulo_*.dll)
#   the DLLs of the vcpkg libraries, as the build copied them beside the program
#   Qt's DLLs and plugins (windeployqt) and its pt_BR translations in translations\
#   the Visual C++ runtime DLLs
#   modelos\   the default templates, to be copied into the installation's dados\
#   docs\      README, the docs and the copyright

install(TARGETS relatorios RUNTIME DESTINATION .)
# The modules sit beside the program, where it looks for them.
get_property(RELATORIOS_MODULES GLOBAL PROPERTY RELATORIOS_MODULES)
install(TARGETS ${RELATORIOS_MODULES} LIBRARY DESTINATION .)
# vcpkg's toolchain copies every DLL the program and its modules load from
# vcpkg's tree beside them when they are built (the Debug build takes the
# debug DLLs).
install(DIRECTORY "$<TARGET_FILE_DIR:relatorios>/" DESTINATION . FILES_MATCHING PATTERN "*.dll")

# Qt from the Qt installer: windeployqt copies the DLLs and plugins the
# program loads and builds translations\\qt_pt_BR.qm; the Qt Base catalog
# itself (qtbase_pt_BR.qm) goes beside it, for a program that loads it by
# name.
find_program(RELATORIOS_WINDEPLOYQT windeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}"
             REQUIRED)
install(
  CODE "execute_process(COMMAND \"${RELATORIOS_WINDEPLOYQT}\" $<IF:$<CONFIG:Debug>,--debug,--release>
            --no-compiler-runtime --translations pt_BR
            \"\${CMAKE_INSTALL_PREFIX}/relatorios.exe\" COMMAND_ERROR_IS_FATAL ANY)")
install(FILES "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_pt_BR.qm"
        DESTINATION translations)

# The Visual C++ runtime beside the program, so that a machine without the
# redistributable runs it too.
set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
include(InstallRequiredSystemLibraries)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/templates/ DESTINATION modelos FILES_MATCHING PATTERN "*.xml")
file(GLOB RELATORIOS_DOCS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${RELATORIOS_DOCS}
              ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION docs)
