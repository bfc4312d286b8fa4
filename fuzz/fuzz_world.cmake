# fuzz_world: a fuzzed chunk map laid into the world of the running game, then a few frames. The whole
# game is compiled into the fuzzer so that all of it is instrumented, with the silent platform host
# (the Android one needs a JVM, which fuzz_jni brings).
set(fuzz_world_sources ${ICICLE_GAME_SOURCES})
list(FILTER fuzz_world_sources EXCLUDE REGEX "/platform/(android|silent)/")
file(GLOB fuzz_world_host CONFIGURE_DEPENDS ${ICICLE_SOURCE_ROOT}/platform/silent/*.cpp)
icicle_add_fuzzer(fuzz_world ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_world.cpp)
target_sources(fuzz_world PRIVATE ${fuzz_world_sources} ${fuzz_world_host})
target_compile_options(fuzz_world PRIVATE -fsanitize=fuzzer-no-link)
if(TARGET icicle_assets)
  add_dependencies(fuzz_world icicle_assets)
endif()
