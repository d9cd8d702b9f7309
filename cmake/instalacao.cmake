# Installation: on Windows an installer folder (cmake/instalacao_windows.cmake);
# elsewhere the layout of the Debian package:
#   bin/relatorios                      the program
#   lib/relatorios/                     its modules (src/platform/module_loader.h)
#   bin/relatorios-install-templates    copies the default templates into an installation's dados/
#   share/relatorios/templates/         the default templates
#   share/doc/relatorios/               README, the docs, copyright and changelog
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/instalacao_windows.cmake)
  return()
endif()
include(GNUInstallDirs)

install(TARGETS relatorios RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Where the program looks for them: bin/../lib/relatorios.
get_property(RELATORIOS_MODULES GLOBAL PROPERTY RELATORIOS_MODULES)
install(TARGETS ${RELATORIOS_MODULES} LIBRARY DESTINATION lib/relatorios)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/install-templates DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME relatorios-install-templates)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/templates/ DESTINATION ${CMAKE_INSTALL_DATADIR}/relatorios/templates
        FILES_MATCHING PATTERN "*.xml")
set(RELATORIOS_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/relatorios)
file(GLOB RELATORIOS_DOCS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${RELATORIOS_DOCS} DESTINATION ${RELATORIOS_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${RELATORIOS_DOCDIR})

# Debian's packages want a compressed changelog beside the copyright.
set(RELATORIOS_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${RELATORIOS_CHANGELOG}
  COMMAND gzip -n -9 -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${RELATORIOS_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(relatorios_changelog ALL DEPENDS ${RELATORIOS_CHANGELOG})
install(FILES ${RELATORIOS_CHANGELOG} DESTINATION ${RELATORIOS_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME relatorios)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion program of a retail management application")
set(CPACK_PACKAGE_DESCRIPTION
    "Renders the management application's documents (promissory notes, address\n"
    "labels, ...) to PDF, sends e-mail over SMTP and uploads files by FTP, one\n"
    "job per run, leaving the outcome in result files the caller reads.")
set(CPACK_PACKAGE_CONTACT "Ovix <suporte@ovix.com.br>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries we link are found by dpkg-shlibdeps; what is loaded at run time
# without being linked is listed by hand: the fonts templates name, the
# SVG icon engine that draws the windows' pictures, and Qt's Portuguese
# catalogues (context menus, dialogs, standard buttons).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libqt6svg6, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
