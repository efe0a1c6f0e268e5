# Installation (cmake --install <build> [--prefix <prefix>]):
#   <prefix>/lib/kavrin/            the complete program folder: the program, lang/, data/, profiles/, styles/
#   <prefix>/bin/kavrin             the launcher, a link to the program (which finds its folder through the link)
#   <prefix>/share/applications/kavrin.desktop and the icon in share/icons/hicolor/, for desktop menus and
#                                   "Open with"
# The folder under lib/ has no architecture in its name, so a 32-bit and a 64-bit build installed with the
# same prefix share it as the two programs are meant to; the launcher starts the build installed last.
set(KAVRIN_INSTALL_DIR lib/kavrin)
install(TARGETS ${KAVRIN_EXE} RUNTIME DESTINATION ${KAVRIN_INSTALL_DIR})
foreach(folder IN LISTS KAVRIN_PROGRAM_FOLDERS)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/${folder} DESTINATION ${KAVRIN_INSTALL_DIR})
endforeach()
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(REMOVE \"\${bin}/kavrin\")
    message(STATUS \"Installing: \${bin}/kavrin\")
    file(CREATE_LINK ../${KAVRIN_INSTALL_DIR}/${KAVRIN_EXE} \"\${bin}/kavrin\" SYMBOLIC)
")
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/kavrin.desktop DESTINATION share/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
