# Installs the game as a Linux program: the binary in bin/, its assets in share/brimfold/,
# a desktop entry and an icon where desktops look for them. `cpack -G DEB` packs the same
# files into a Debian package whose dependencies dpkg-shlibdeps reads off the binary.
include(GNUInstallDirs)

# The player's install is the component "game"; the studio's program is the component "studio",
# left out of a plain install and of the package (`cmake --install build --component studio`).
install(TARGETS brimfold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brimfold/assets COMPONENT game)
install(FILES packaging/brimfold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES assets/icons/character_1.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME brimfold.png COMPONENT game)
install(TARGETS brimfold-studio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT studio EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME brimfold)
set(CPACK_PACKAGE_VENDOR "Brimfold studio")
set(CPACK_PACKAGE_CONTACT "Brimfold studio <studio@brimfold.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Push loose cubes into the holes of a picture board")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read by path at run time, so no library dependency names them: the fonts, and the GL
# drivers a window needs on a machine without a desktop.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-quicksand, fonts-wqy-microhei, libgl1-mesa-dri")
# Packed relocations need the C library that reads them, which no library symbol names.
if(BRIMFOLD_HAS_PACKED_RELOCS)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libc6 (>= 2.36)")
endif()
include(CPack)
