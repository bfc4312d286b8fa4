# fuzz_tmx: the TMX reader, compiled into the fuzzer itself so that it is instrumented and sanitized.
icicle_add_fuzzer(fuzz_tmx ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tmx.cpp)
file(GLOB ICICLE_TILED_SOURCES CONFIGURE_DEPENDS ${ICICLE_SOURCE_ROOT}/KZEngine/Tiled/*.cpp)
target_sources(fuzz_tmx PRIVATE ${ICICLE_TILED_SOURCES})
target_compile_options(fuzz_tmx PRIVATE -fsanitize=fuzzer-no-link)
target_compile_definitions(fuzz_tmx PRIVATE TMX_FUZZ_ASSETS="${CMAKE_SOURCE_DIR}/assets")
