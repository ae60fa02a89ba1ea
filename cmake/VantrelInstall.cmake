# `cmake --install build --prefix P` lays the program's folder out as a Linux program:
#   P/bin/VantrelApp                      the program
#   P/share/vantrel/                      catalogue, help files, the design window's pictures (read only)
#   P/lib/vantrel/                        the two control libraries and the registration tool, kept off the
#                                         library path of other programs
#   P/share/applications, icons, mime     desktop entry, icon and the .vkq file type
# The program finds share/vantrel and lib/vantrel from its executable (the generated version.h holds the
# relative paths), so it never depends on the prefix it was configured for.
install(TARGETS VantrelApp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Dynvane DynvaneOpt LIBRARY DESTINATION ${VANTREL_INSTALL_CONTROLDIR})
install(TARGETS vantrel-regsvr RUNTIME DESTINATION ${VANTREL_INSTALL_CONTROLDIR})
install(FILES ${VANTREL_CATALOGUE} ${VANTREL_BIN_DIR}/Help_d.chm ${VANTREL_BIN_DIR}/Help_e.chm
        DESTINATION ${VANTREL_INSTALL_DATADIR})
install(DIRECTORY ${VANTREL_BIN_DIR}/Data DESTINATION ${VANTREL_INSTALL_DATADIR})

set(_app ${CMAKE_SOURCE_DIR}/app)
install(FILES ${_app}/vantrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_app}/vantrel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_app}/vantrel-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vantrel.xml)
