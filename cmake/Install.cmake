# Installs the game as a Linux program: the binary in bin/, its assets in share/brimfold/,
# a desktop entry and an icon where desktops look for them. `cpack -G DEB` packs the same
# files into a Debian package whose dependencies dpkg-shlibdeps reads off the binary.
include(GNUInstallDirs)

install(TARGETS brimfold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brimfold/assets)
install(FILES packaging/brimfold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/icons/character_1.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME brimfold.png)

set(CPACK_PACKAGE_NAME brimfold)
set(CPACK_PACKAGE_VENDOR "Brimfold studio")
set(CPACK_PACKAGE_CONTACT "Brimfold studio <studio@brimfold.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Push loose cubes into the holes of a picture board")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read by path at run time, so no library dependency names them: the fonts, and the GL
# drivers a window needs on a machine without a desktop.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-quicksand, fonts-wqy-microhei, libgl1-mesa-dri")
include(CPack)
