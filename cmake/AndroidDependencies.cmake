# The libraries the NDK lacks (libpng, FreeType), built from their release sources through
# their own CMake builds, as the targets the desktop build gets from Debian's packages. zlib is the
# NDK's. Needs the network on the first native build of the app.
# Each archive is Debian's copy of the upstream release (FreeType's without its documentation's
# minified scripts), checked against the SHA-256 that Debian's signed source index gives for it; a
# download with any other content stops the build. The second address is Debian's permanent
# snapshot archive, by the file's SHA-1, for when the release has left the pool.
include(FetchContent)

find_package(ZLIB REQUIRED)

FetchContent_Declare(libpng
  URL https://deb.debian.org/debian/pool/main/libp/libpng1.6/libpng1.6_1.6.58.orig.tar.gz
      https://snapshot.debian.org/file/f5a36371029ba4ec1bae7dd02f30b131356facfd
  URL_HASH SHA256=a9d4df463d36a6e5f9c29bd6f4967312d17e996c1854f3511f833924eb1993cf
  DOWNLOAD_NAME libpng-1.6.58.tar.gz
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
FetchContent_Declare(freetype
  URL https://deb.debian.org/debian/pool/main/f/freetype/freetype_2.14.3+dfsg.orig.tar.xz
      https://snapshot.debian.org/file/014518a1f2ddc8ba0715a9ada354f2d56e933727
  URL_HASH SHA256=dc1bec263a6fffa436029efe6428f601d6b1a0b800837508ee3e49bbab8f1006
  DOWNLOAD_NAME freetype-2.14.3.tar.xz
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE)

set(PNG_SHARED OFF CACHE BOOL "" FORCE)
set(PNG_STATIC ON CACHE BOOL "" FORCE)
set(PNG_TESTS OFF CACHE BOOL "" FORCE)
set(PNG_TOOLS OFF CACHE BOOL "" FORCE)
set(FT_DISABLE_HARFBUZZ ON CACHE BOOL "" FORCE)
set(FT_DISABLE_BZIP2 ON CACHE BOOL "" FORCE)
set(FT_DISABLE_BROTLI ON CACHE BOOL "" FORCE)
set(FT_DISABLE_PNG ON CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(libpng freetype)

if(NOT TARGET PNG::PNG)
  add_library(icicle_png INTERFACE)
  target_link_libraries(icicle_png INTERFACE png_static ZLIB::ZLIB)
  # pnglibconf.h is generated into the build folder.
  target_include_directories(icicle_png INTERFACE ${libpng_SOURCE_DIR} ${libpng_BINARY_DIR})
  add_library(PNG::PNG ALIAS icicle_png)
endif()
if(NOT TARGET Freetype::Freetype)
  add_library(Freetype::Freetype ALIAS freetype)
endif()
