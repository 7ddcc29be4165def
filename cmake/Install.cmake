# `cmake --install` and CPack's Debian package, laid out as Debian lays out a game:
# the program in games/, its two modules in lib/brewhaven/, the generated assets
# in share/games/brewhaven/ (the program finds both relative to itself; the folder
# names are set beside the program's target), a desktop entry, the icon in the
# freedesktop theme's sizes, the manual page, the AppStream metadata, and the
# copyright file and changelog. Each file is installed once.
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

# Debian keeps manual pages and changelogs compressed, reproducibly (no name, no time).
find_program(BREWHAVEN_GZIP gzip REQUIRED)
set(BREWHAVEN_PACKAGING_DIR "${CMAKE_BINARY_DIR}/packaging")
foreach(doc brewhaven.6 changelog)
  add_custom_command(
    OUTPUT ${BREWHAVEN_PACKAGING_DIR}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BREWHAVEN_PACKAGING_DIR}
    COMMAND ${BREWHAVEN_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/packaging/${doc} > ${BREWHAVEN_PACKAGING_DIR}/${doc}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${doc}
    COMMENT "Compressing ${doc}"
    VERBATIM)
  list(APPEND BREWHAVEN_COMPRESSED_DOCS ${BREWHAVEN_PACKAGING_DIR}/${doc}.gz)
endforeach()
add_custom_target(packaging_docs ALL DEPENDS ${BREWHAVEN_COMPRESSED_DOCS})

install(TARGETS brewhaven RUNTIME DESTINATION ${BREWHAVEN_INSTALL_PROGRAM_DIR})
if(BREWHAVEN_DESKTOP)
  # Loaded with dlopen, never run: no execute bit.
  install(TARGETS brewhaven_desktop brewhaven_audio LIBRARY DESTINATION ${BREWHAVEN_INSTALL_MODULE_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
# The review sheet, the asset tests' table of order parts, the exported ingredient
# table (the bot has it compiled in), the build's stamp and the
# fonts' copyright files (the package's copyright file carries them) are not part of
# the game.
install(DIRECTORY ${BREWHAVEN_ASSET_DIR}/ DESTINATION ${BREWHAVEN_INSTALL_ASSET_DIR}
  PATTERN "contact_sheet.png" EXCLUDE
  PATTERN "order_features.json" EXCLUDE
  PATTERN "ingredients.json" EXCLUDE
  PATTERN "*.copyright" EXCLUDE
  PATTERN ".stamp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brewhaven.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${BREWHAVEN_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${BREWHAVEN_PACKAGING_DIR}/brewhaven.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/example.brewhaven.Brewhaven.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${BREWHAVEN_PACKAGING_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brewhaven)

set(CPACK_PACKAGE_NAME brewhaven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brewhaven developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual cafe game with a catch minigame")
set(CPACK_PACKAGE_DESCRIPTION "Customers come to the counter and order coffee or tea, with milk,
whipped cream, syrup and cake; you build each order on the tray by tapping the
stations on the counter and drag it to the customer before their patience runs
out. Correct serves in a row raise a multiplier, every level has a goal score
and a 180-second clock, and runs are saved after every won level and feed a
top-five high-score table. A normal and a hard difficulty are on offer.
.
From the main menu, Sprinklefall! is a catch minigame: a girl with a basket
jumps between four conveyor belts and catches the cupcakes that tip off their
ends.")
set(CPACK_PACKAGE_CONTACT "Brewhaven developers <dev@brewhaven.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://brewhaven.example/)
# A package carries no debug information: the program and its modules are stripped.
set(CPACK_STRIP_FILES ON)
# The libraries the binary links (SDL2, SDL2_mixer, SDL2_image, FFmpeg,
# SQLite, FreeType) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
