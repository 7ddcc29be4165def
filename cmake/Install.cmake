# `cmake --install`, laid out as Debian lays out a game (debian/ splits it into the
# program's package and the data package): the program in games/, its two modules
# in lib/brewhaven/, the generated assets in share/games/brewhaven/ (the program
# finds both relative to itself; the folder names are set beside the program's
# target), a desktop entry, the icon in the freedesktop theme's sizes, the manual
# page, the AppStream metadata and the licence. Each file is installed once.
include(GNUInstallDirs)

# The icons (BREWHAVEN_ICON_DIR) are drawn beside the desktop backend, which
# compiles one in.

# The manual page and the metadata carry the version and what a release sets
# (the id, the addresses); the page is kept compressed, as Debian keeps it,
# reproducibly (no name, no time).
set(BREWHAVEN_PACKAGING_DIR "${CMAKE_BINARY_DIR}/packaging")
set(BREWHAVEN_METAINFO ${BREWHAVEN_PACKAGING_DIR}/${BREWHAVEN_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/metainfo.xml.in ${BREWHAVEN_METAINFO} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/brewhaven.6.in ${BREWHAVEN_PACKAGING_DIR}/brewhaven.6 @ONLY)
find_program(BREWHAVEN_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${BREWHAVEN_PACKAGING_DIR}/brewhaven.6.gz
  COMMAND ${BREWHAVEN_GZIP} -9n -c ${BREWHAVEN_PACKAGING_DIR}/brewhaven.6 > ${BREWHAVEN_PACKAGING_DIR}/brewhaven.6.gz
  DEPENDS ${BREWHAVEN_PACKAGING_DIR}/brewhaven.6
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(packaging_docs ALL DEPENDS ${BREWHAVEN_PACKAGING_DIR}/brewhaven.6.gz)

install(TARGETS brewhaven RUNTIME DESTINATION ${BREWHAVEN_INSTALL_PROGRAM_DIR})
if(BREWHAVEN_DESKTOP)
  # Loaded with dlopen, never run: no execute bit.
  install(TARGETS brewhaven_desktop brewhaven_audio LIBRARY DESTINATION ${BREWHAVEN_INSTALL_MODULE_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

# The fonts are the system's (fonts-comic-neue): the build's folder holds copies,
# for the tests and the browser's pack, while an install links each name the game
# opens to the font file the generator copied it from.
file(READ ${CMAKE_SOURCE_DIR}/tools/asset_manifest.json BREWHAVEN_MANIFEST)
string(JSON font_count LENGTH "${BREWHAVEN_MANIFEST}" fonts)
math(EXPR font_last "${font_count} - 1")
set(BREWHAVEN_FONT_LINKS "")
foreach(i RANGE ${font_last})
  string(JSON name MEMBER "${BREWHAVEN_MANIFEST}" fonts ${i})
  string(JSON source_count LENGTH "${BREWHAVEN_MANIFEST}" fonts ${name} sources)
  math(EXPR source_last "${source_count} - 1")
  set(target "")
  foreach(j RANGE ${source_last})
    string(JSON source GET "${BREWHAVEN_MANIFEST}" fonts ${name} sources ${j})
    if(NOT target AND EXISTS ${source})
      set(target ${source})
    endif()
  endforeach()
  if(NOT target)
    message(FATAL_ERROR "no font file for ${name}: install fonts-comic-neue")
  endif()
  list(APPEND BREWHAVEN_FONT_LINKS "${name}=${target}")
  list(APPEND BREWHAVEN_FONT_EXCLUDES PATTERN ${name} EXCLUDE)
endforeach()

# The review sheet, the asset tests' table of order parts, the exported ingredient
# table (the bot has it compiled in), the build's stamp and the fonts' copyright
# files (the licence of each font is named in the copyright file) are not part of
# the game.
install(DIRECTORY ${BREWHAVEN_ASSET_DIR}/ DESTINATION ${BREWHAVEN_INSTALL_ASSET_DIR}
  PATTERN "contact_sheet.png" EXCLUDE
  PATTERN "order_features.json" EXCLUDE
  PATTERN "ingredients.json" EXCLUDE
  PATTERN "*.copyright" EXCLUDE
  PATTERN ".stamp" EXCLUDE
  ${BREWHAVEN_FONT_EXCLUDES})
foreach(link ${BREWHAVEN_FONT_LINKS})
  string(REPLACE "=" ";" pair ${link})
  list(GET pair 0 name)
  list(GET pair 1 target)
  install(CODE "
    set(at \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BREWHAVEN_INSTALL_ASSET_DIR}/${name}\")
    message(STATUS \"Installing: \${at} -> ${target}\")
    file(REMOVE \"\${at}\")
    file(CREATE_LINK \"${target}\" \"\${at}\" SYMBOLIC)")
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/brewhaven.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${BREWHAVEN_APP_ID}.desktop)
install(DIRECTORY ${BREWHAVEN_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${BREWHAVEN_PACKAGING_DIR}/brewhaven.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${BREWHAVEN_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The Debian package carries debian/copyright in its place (debian/not-installed).
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brewhaven)
