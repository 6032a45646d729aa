# What `cmake --install` and the Debian package carry. Component "orvex" is the product; the stand-ins of the
# outside party's software are for the demo and the tests only and never reach a package.
include(GNUInstallDirs)
set(ORVEX_MAINTAINER "Orvex maintainers <maintainers@users.noreply.c-seed-8d0de95d.example>")

install(TARGETS orvex tandrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT orvex)
install(TARGETS dvbviewer-standin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT standins EXCLUDE_FROM_ALL)
if(TARGET recording-service-standin)
  install(TARGETS recording-service-standin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT standins
          EXCLUDE_FROM_ALL)
endif()
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvex COMPONENT orvex)
install(PROGRAMS scripts/orvex-setup-datafolder.sh DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME orvex-setup-datafolder COMPONENT orvex)

# Man pages carry the version and are installed compressed, as Debian expects.
set(dist_out ${PROJECT_BINARY_DIR}/dist)
foreach(page orvex tandrel orvex-setup-datafolder)
  configure_file(dist/man/${page}.1 ${dist_out}/man/${page}.1 @ONLY)
  execute_process(COMMAND gzip -9nf ${dist_out}/man/${page}.1 COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${dist_out}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT orvex)
endforeach()

foreach(app Orvex Tandrel)
  install(FILES dist/desktop/org.orvex.${app}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT orvex)
  install(FILES dist/desktop/org.orvex.${app}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          COMPONENT orvex)
endforeach()
configure_file(dist/desktop/org.orvex.Orvex.metainfo.xml ${dist_out}/org.orvex.Orvex.metainfo.xml @ONLY)
install(FILES ${dist_out}/org.orvex.Orvex.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT orvex)

# The nightly import as a systemd user unit pair, ready for `systemctl --user enable --now orvex-import.timer`.
# Its ExecStart names the prefix of the install itself (--prefix, or /usr in the package), known only then.
install(CODE "set(ORVEX_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/dist/systemd/orvex-import.service.in\"
                 \"${dist_out}/systemd/orvex-import.service\" @ONLY)" COMPONENT orvex)
install(FILES ${dist_out}/systemd/orvex-import.service dist/systemd/orvex-import.timer DESTINATION lib/systemd/user
        COMPONENT orvex)

string(TIMESTAMP ORVEX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(dist/debian/changelog.in ${dist_out}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${dist_out}/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${dist_out}/changelog.gz dist/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvex COMPONENT orvex)

set(CPACK_PACKAGE_NAME orvex)
set(CPACK_PACKAGE_VENDOR "Orvex maintainers")
set(CPACK_PACKAGE_CONTACT "${ORVEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "XMLTV TV guide importer for DVBViewer")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvex imports XMLTV programme guides into DVBViewer and its Recording\n\
Service, interactively or silently from a systemd timer. Its companion\n\
Tandrel rewrites DVBViewer's channel list so that paired channels take\n\
their EPG only from the imported guide.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL orvex)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_PACKAGE_NAME orvex)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open opens documents and URLs; pkexec runs the elevated steps; a session bus reaches DVBViewer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, dbus-user-session")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pkexec")
include(CPack)
