# Instrumented builds of the whole project: ASan + UBSan when ICICLE_SANITIZE is on, gcov line and
# branch counters when ICICLE_COVERAGE is on (scripts/coverage reads them). Float-to-integer
# conversions out of range are checked too: GCC's -fsanitize=undefined leaves that check out.
if(ICICLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
if(ICICLE_COVERAGE)
  add_compile_options(--coverage -O0)
  add_link_options(--coverage)
endif()
