# `cmake --install` and CPack's Debian package: the program in bin/, the generated
# assets in share/brewhaven/ (where an installed binary looks for them), a desktop
# entry and the icon in the freedesktop theme's sizes.
include(GNUInstallDirs)

set(BREWHAVEN_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
add_custom_command(
  OUTPUT ${BREWHAVEN_ICON_DIR}/.stamp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_icons.py --out ${BREWHAVEN_ICON_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${BREWHAVEN_ICON_DIR}/.stamp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_icons.py ${ASSET_GEN_SOURCES}
  COMMENT "Drawing the program's icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${BREWHAVEN_ICON_DIR}/.stamp)

install(TARGETS brewhaven RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The review sheet, the asset tests' table of order parts and the build's stamp are
# not part of the game.
install(DIRECTORY ${BREWHAVEN_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brewhaven
  PATTERN "contact_sheet.png" EXCLUDE
  PATTERN "order_features.json" EXCLUDE
  PATTERN ".stamp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brewhaven.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${BREWHAVEN_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME brewhaven)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Brewhaven developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual cafe game: serve coffee, tea and cake before your customers lose patience")
set(CPACK_PACKAGE_CONTACT "Brewhaven developers <dev@brewhaven.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links (SDL2, SDL2_mixer, SDL2_ttf, SDL2_image, FFmpeg,
# SQLite, FreeType) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
