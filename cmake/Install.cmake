# Installing the game: the binary, its assets beside it (<prefix>/share/emberfold/assets, where the
# binary looks first), the desktop entry, the AppStream metainfo and the icon in the hicolor theme.
# `make package` turns the same rules into a .deb.
include(GNUInstallDirs)

set(EMBERFOLD_ICON_SVG "${CMAKE_SOURCE_DIR}/assets/icon/emberfold.svg")
set(EMBERFOLD_ICON_SIZES 16 24 32 48 64 128 256 512)
set(EMBERFOLD_ICON_DIR "${CMAKE_BINARY_DIR}/icons/hicolor")

# The raster icon sizes are made from the vector art at build time.
add_executable(icon_png "${CMAKE_SOURCE_DIR}/tools/icon_png.cpp")
target_link_libraries(icon_png PRIVATE emberfold_frontend)
add_custom_command(
  OUTPUT "${EMBERFOLD_ICON_DIR}/256x256/apps/emberfold.png"
  COMMAND icon_png "${EMBERFOLD_ICON_SVG}" "${EMBERFOLD_ICON_DIR}" ${EMBERFOLD_ICON_SIZES}
  DEPENDS icon_png "${EMBERFOLD_ICON_SVG}"
  COMMENT "Rasterising the game's icon")
add_custom_target(icons ALL DEPENDS "${EMBERFOLD_ICON_DIR}/256x256/apps/emberfold.png")

configure_file(packaging/com.emberfold.game.metainfo.xml "${CMAKE_BINARY_DIR}/com.emberfold.game.metainfo.xml" @ONLY)

install(TARGETS emberfold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/emberfold/assets)
install(FILES packaging/com.emberfold.game.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_BINARY_DIR}/com.emberfold.game.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${EMBERFOLD_ICON_SVG}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY "${EMBERFOLD_ICON_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The .deb: shared-library dependencies are found by dpkg-shlibdeps; the fonts are read as files, so
# they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME emberfold)
set(CPACK_PACKAGE_VENDOR "The Emberfold studio")
set(CPACK_PACKAGE_CONTACT "The Emberfold studio <studio@emberfold.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Restaurant time-management cooking game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)
