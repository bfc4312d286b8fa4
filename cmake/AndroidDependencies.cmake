# The libraries the NDK lacks (libpng, FreeType), built from their release sources through
# their own CMake builds, as the targets the desktop build gets from Debian's packages. zlib is the
# NDK's. Needs the network on the first native build of the app. The releases are pinned by version;
# add each one's URL_HASH once it has been fetched on a trusted machine.
include(FetchContent)

find_package(ZLIB REQUIRED)

FetchContent_Declare(libpng
  URL https://download.sourceforge.net/libpng/libpng-1.6.43.tar.xz)
FetchContent_Declare(freetype
  URL https://download.savannah.gnu.org/releases/freetype/freetype-2.13.2.tar.xz)

set(PNG_SHARED OFF CACHE BOOL "" FORCE)
set(PNG_STATIC ON CACHE BOOL "" FORCE)
set(PNG_TESTS OFF CACHE BOOL "" FORCE)
set(PNG_TOOLS OFF CACHE BOOL "" FORCE)
set(PNG_EXECUTABLES OFF CACHE BOOL "" FORCE)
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
