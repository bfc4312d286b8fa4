# The game library: every source under the game's folders, one static library the
# desktop program, the JNI bridge and the tests link.
set(ICICLE_GAME_DIRS app KZEngine data game ui platform)
set(ICICLE_GAME_SOURCES)
foreach(dir ${ICICLE_GAME_DIRS})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND ICICLE_GAME_SOURCES ${found})
endforeach()
# JNI-only sources are built into the bridge library, not here. Without JNI headers the facade's
# default host is the silent one instead of the Android helper's.
list(FILTER ICICLE_GAME_SOURCES EXCLUDE REGEX "/platform/jni/")
if(JNI_FOUND)
  list(FILTER ICICLE_GAME_SOURCES EXCLUDE REGEX "/platform/nojni/")
else()
  list(FILTER ICICLE_GAME_SOURCES EXCLUDE REGEX "/platform/(JavaBridge|androidHelper|AndroidHost)\\.cpp$")
endif()

add_library(icicle_game STATIC ${ICICLE_GAME_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(icicle_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(icicle_game PUBLIC icicle_engine)
icicle_warnings(icicle_game)

if(NOT JNI_FOUND)
  return()
endif()

# The JNI bridge: the exported entry points (JNI_OnLoad, the host callbacks, the engine's Android
# glue) over the game library. An object library, so the JVM tests can add their probes to the same
# code in one image.
file(GLOB ICICLE_JNI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/jni/*.cpp ${CMAKE_SOURCE_DIR}/engine/jni/glue/*.cpp)
add_library(icicle_jni_objects OBJECT ${ICICLE_JNI_SOURCES})
# The phone draws with the ES 2 renderer on the context its GLSurfaceView makes current.
target_link_libraries(icicle_jni_objects PUBLIC icicle_game icicle_engine_gles)
icicle_warnings(icicle_jni_objects)
add_library(icicle_jni SHARED $<TARGET_OBJECTS:icicle_jni_objects>)
target_link_libraries(icicle_jni PRIVATE icicle_game icicle_engine_gles)
# Only the JNI entry points are the library's interface; the static libraries' symbols stay inside.
target_link_options(icicle_jni PRIVATE -Wl,--exclude-libs,ALL)
