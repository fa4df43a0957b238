# Debian's packages, installed by tools/install-deps.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_path(IRRLICHT_INCLUDE_DIR irrlicht.h PATH_SUFFIXES irrlicht REQUIRED)
find_library(IRRLICHT_LIBRARY Irrlicht REQUIRED)
find_package(OpenGL REQUIRED)
find_package(X11 REQUIRED)

# Each of these is linked PRIVATE by the one folder that uses it (see the layers in the
# root CMakeLists.txt), so no other folder sees its headers.
pkg_check_modules(MOZJS REQUIRED IMPORTED_TARGET mozjs-102)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# libcurl's headers only: the network folder loads the library at the first request.
add_library(helixpane_curl_headers INTERFACE)
add_library(helixpane::curl_headers ALIAS helixpane_curl_headers)
target_include_directories(helixpane_curl_headers SYSTEM INTERFACE ${CURL_INCLUDE_DIRS})
target_link_libraries(helixpane_curl_headers INTERFACE ${CMAKE_DL_LIBS})
# The movie libraries' headers only: the movie folder loads them when the first movie opens.
pkg_check_modules(MEDIA REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
add_library(helixpane_media_headers INTERFACE)
add_library(helixpane::media_headers ALIAS helixpane_media_headers)
target_include_directories(helixpane_media_headers SYSTEM INTERFACE ${MEDIA_INCLUDE_DIRS})
target_link_libraries(helixpane_media_headers INTERFACE ${CMAKE_DL_LIBS})
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
find_path(DUMB_INCLUDE_DIR dumb.h REQUIRED)
find_library(DUMB_LIBRARY dumb REQUIRED)
add_library(helixpane_dumb INTERFACE)
add_library(helixpane::dumb ALIAS helixpane_dumb)
target_include_directories(helixpane_dumb SYSTEM INTERFACE ${DUMB_INCLUDE_DIR})
target_link_libraries(helixpane_dumb INTERFACE ${DUMB_LIBRARY})
# Overlay text: typefaces found by fontconfig, glyphs rasterised by FreeType.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# Images that come with a document are decoded by the program itself, through these two.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

# What every folder uses: the engine, and through it OpenGL and X11.
add_library(helixpane_deps INTERFACE)
add_library(helixpane::deps ALIAS helixpane_deps)
target_include_directories(helixpane_deps SYSTEM INTERFACE ${IRRLICHT_INCLUDE_DIR})
target_link_libraries(helixpane_deps INTERFACE
  ${IRRLICHT_LIBRARY} OpenGL::GL ${X11_LIBRARIES} Threads::Threads ${CMAKE_DL_LIBS})
