# The browser build (configured with Emscripten's toolchain, see the "web"
# preset): its libraries come from the prefix that scripts/web-deps.sh builds,
# and the desktop backend's window and browser parts are replaced by the web
# backend's. Included before any library is looked up.
set(BREWHAVEN_WEB_PREFIX "$ENV{BREWHAVEN_WEB_PREFIX}" CACHE PATH
  "Prefix of the libraries built for WebAssembly (printed by scripts/web-deps.sh)")
if(NOT EXISTS "${BREWHAVEN_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "No complete web library prefix at '${BREWHAVEN_WEB_PREFIX}': "
    "run scripts/web-deps.sh and pass the prefix it prints as BREWHAVEN_WEB_PREFIX")
endif()
set(BREWHAVEN_DESKTOP OFF CACHE BOOL "The browser build has no desktop window" FORCE)
list(APPEND CMAKE_FIND_ROOT_PATH "${BREWHAVEN_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${BREWHAVEN_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${BREWHAVEN_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# C++ exceptions are off by default in Emscripten; the engine relies on them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
