# Instrumented builds of the whole project: ASan + UBSan when ICICLE_SANITIZE is on, gcov line and
# branch counters when ICICLE_COVERAGE is on (scripts/coverage reads them).
if(ICICLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ICICLE_COVERAGE)
  add_compile_options(--coverage -O0)
  add_link_options(--coverage)
endif()
