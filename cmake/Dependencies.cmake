# The libraries the engine is built on, each as one target icicle::<name>: through the library's
# own CMake package where it ships one, else through pkg-config. JNI headers are optional: without a
# JDK the game builds without its Android bridge.

# pkg_check_modules for the libraries below and for the build tools (tools/assetgen).
find_package(PkgConfig QUIET)

# icicle_find_library(<name> <package> <package target> <pkg-config module>)
function(icicle_find_library name package package_target module)
  find_package(${package} CONFIG QUIET)
  add_library(icicle::${name} INTERFACE IMPORTED GLOBAL)
  if(TARGET ${package_target})
    target_link_libraries(icicle::${name} INTERFACE ${package_target})
    return()
  endif()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(icicle_pc_${name} REQUIRED IMPORTED_TARGET GLOBAL ${module})
  target_link_libraries(icicle::${name} INTERFACE PkgConfig::icicle_pc_${name})
endfunction()

# pugixml comes with the source (third_party/pugixml, release 1.13) and is compiled into the one file
# that parses XML (engine/io/SAXParser.cpp) in its header-only form: walking the parsed document then
# costs inlined loads instead of a library call per node and attribute. Its warnings are its own.
add_library(icicle::pugixml INTERFACE IMPORTED GLOBAL)
target_include_directories(icicle::pugixml SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/third_party/pugixml)
target_compile_definitions(icicle::pugixml INTERFACE PUGIXML_HEADER_ONLY)

# libdeflate's decompressor comes with the source too (third_party/libdeflate, release 1.14 from
# Debian's source package): the desktop and the phone inflate with the same code, and no build
# downloads it. Position-independent for the phone's shared library, its symbols kept inside it.
file(GLOB deflate_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/third_party/libdeflate/lib/*.c
     ${CMAKE_SOURCE_DIR}/third_party/libdeflate/lib/x86/*.c ${CMAKE_SOURCE_DIR}/third_party/libdeflate/lib/arm/*.c)
add_library(icicle_deflate STATIC ${deflate_sources})
target_include_directories(icicle_deflate SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/third_party/libdeflate)
set_target_properties(icicle_deflate PROPERTIES POSITION_INDEPENDENT_CODE ON C_VISIBILITY_PRESET hidden)
add_library(icicle::deflate ALIAS icicle_deflate)

# zlib, libpng and FreeType: Debian's packages, or the copies in third_party/ (ICICLE_BUNDLED_LIBS).
if(ICICLE_BUNDLED_LIBS)
  add_subdirectory(${CMAKE_SOURCE_DIR}/third_party ${CMAKE_BINARY_DIR}/third_party)
else()
  find_package(ZLIB REQUIRED)
  find_package(PNG REQUIRED)
  find_package(Freetype REQUIRED)
endif()
if(ANDROID)
  # The NDK's GLESv2 comes without a package file to find it by.
  add_library(icicle::GLESv2 INTERFACE IMPORTED GLOBAL)
  target_link_libraries(icicle::GLESv2 INTERFACE GLESv2)
endif()
if(EMSCRIPTEN)
  # The browser's WebGL 1 is emscripten's ES 2 library; the page makes the context.
  add_library(icicle::GLESv2 INTERFACE IMPORTED GLOBAL)
  target_link_libraries(icicle::GLESv2 INTERFACE GL)
elseif(ICICLE_PHONE)
  # The phone needs no SDL and no EGL (its GLSurfaceView makes the context).
  if(NOT ANDROID)
    icicle_find_library(GLESv2 GLESv2 GLESv2::GLESv2 glesv2)
  endif()
else()
  icicle_find_library(SDL2 SDL2 SDL2::SDL2 sdl2)
  # The tests and benchmarks write and read pictures with SDL_image; the game reads them with libpng.
  if(BUILD_TESTING OR ICICLE_BENCH)
    icicle_find_library(SDL2_image SDL2_image SDL2_image::SDL2_image SDL2_image)
  endif()
  icicle_find_library(SDL2_mixer SDL2_mixer SDL2_mixer::SDL2_mixer SDL2_mixer)
  # The program loads the mixer when sound starts (engine/audio/SdlMixer.cpp): it takes the headers.
  get_target_property(mixer_target icicle::SDL2_mixer INTERFACE_LINK_LIBRARIES)
  add_library(icicle::SDL2_mixer_headers INTERFACE IMPORTED GLOBAL)
  target_include_directories(icicle::SDL2_mixer_headers INTERFACE
    $<TARGET_PROPERTY:${mixer_target},INTERFACE_INCLUDE_DIRECTORIES>)
  icicle_find_library(GLESv2 GLESv2 GLESv2::GLESv2 glesv2)
  icicle_find_library(EGL EGL EGL::EGL egl)
endif()

# JDK (or NDK) JNI headers for the host-call lookup; nothing links libjvm, the JVM loads us.
if(NOT ANDROID AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  # Debian's JDK without default-jdk has no /usr/lib/jvm/default-java: take the JDK that owns javac.
  find_package(Java COMPONENTS Development QUIET)
  if(Java_JAVAC_EXECUTABLE)
    get_filename_component(javac_real ${Java_JAVAC_EXECUTABLE} REALPATH)
    get_filename_component(JAVA_HOME ${javac_real} DIRECTORY)
    get_filename_component(JAVA_HOME ${JAVA_HOME} DIRECTORY)
  endif()
endif()
if(ANDROID)
  # The NDK's sysroot has jni.h, and there is no JVM library to find.
  set(JNI_FOUND TRUE)
  set(JNI_INCLUDE_DIRS "")
elseif(EMSCRIPTEN)
  set(JNI_FOUND FALSE)  # a page has no JVM
else()
  find_package(JNI QUIET)
endif()
if(NOT JNI_FOUND)
  message(STATUS "JNI bridge and its JVM tests skipped: no JDK found")
endif()
