include(GNUInstallDirs)
install(TARGETS orvex tandrel dvbviewer-standin recording-service-standin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvex)
install(PROGRAMS scripts/orvex-setup-datafolder.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME orvex-setup-datafolder)
