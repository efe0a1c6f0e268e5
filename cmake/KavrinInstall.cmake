# Installation (cmake --install <build> [--prefix <prefix>]):
#   <prefix>/lib/kavrin/            the complete program folder: the program and its MediaInfo reader, lang/,
#                                   data/, profiles/, styles/
#   <prefix>/bin/kavrin             the launcher, a link to the program (which finds its folder through the link)
#   <prefix>/share/applications/kavrin.desktop and the icon in share/icons/hicolor/, for desktop menus and
#                                   "Open with"
# The folder under lib/ has no architecture in its name, so a 32-bit and a 64-bit build installed with the
# same prefix share it as the two programs are meant to; the launcher starts the build installed last.
# The program is installed stripped (about 3 MB instead of 80) unless the build is a Debug one. Every
# installed file, the launcher included, is listed in <build>/install_manifest.txt, which uninstalls:
# xargs -d '\n' rm -f < <build>/install_manifest.txt
set(KAVRIN_INSTALL_DIR lib/kavrin)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n    set(CMAKE_INSTALL_DO_STRIP 1)\nendif()")
endif()
install(TARGETS ${KAVRIN_EXE} ${KAVRIN_MEDIAINFO_READER} RUNTIME DESTINATION ${KAVRIN_INSTALL_DIR})
foreach(folder IN LISTS KAVRIN_PROGRAM_FOLDERS)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/${folder} DESTINATION ${KAVRIN_INSTALL_DIR})
endforeach()
# The launcher is made in the build tree as a relative link and installed as that link.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)
file(CREATE_LINK ../${KAVRIN_INSTALL_DIR}/${KAVRIN_EXE} ${CMAKE_BINARY_DIR}/launcher/kavrin SYMBOLIC)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/kavrin DESTINATION bin)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/kavrin.desktop DESTINATION share/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
