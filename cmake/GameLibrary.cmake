# The game library: every source under the game's folders, one static library the
# desktop program, the JNI bridge and the tests link.
set(ICICLE_GAME_DIRS app KZEngine data game ui platform)
set(ICICLE_GAME_SOURCES)
foreach(dir ${ICICLE_GAME_DIRS})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND ICICLE_GAME_SOURCES ${found})
endforeach()
# JNI-only sources are built into the bridge library, not here.
list(FILTER ICICLE_GAME_SOURCES EXCLUDE REGEX "/platform/jni/")

add_library(icicle_game STATIC ${ICICLE_GAME_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(icicle_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(icicle_game PUBLIC icicle_engine)
icicle_warnings(icicle_game)
