# Warning flags applied to every target of the project (not to third-party code).
function(icicle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
