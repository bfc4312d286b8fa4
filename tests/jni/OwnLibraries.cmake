# Fails when the phone's library needs the system's zlib, libpng or FreeType, or exports any of their
# symbols: it carries its own copies, hidden inside it, so it loads beside any other copy in the process.
find_program(READELF readelf REQUIRED)
if(NOT EXISTS ${LIBRARY})
  message(FATAL_ERROR "${LIBRARY} was not built")
endif()
execute_process(COMMAND ${READELF} --dynamic --wide ${LIBRARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
execute_process(COMMAND ${READELF} --dyn-syms --wide ${LIBRARY} OUTPUT_VARIABLE symbols)
if(failed)
  message(FATAL_ERROR "readelf cannot read ${LIBRARY}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*(libz|libpng|libfreetype)[^\n]*" needed "${dynamic}")
# Dynamic symbols with the libraries' prefixes: exported ones, and ones left for the loader to find
# (a piece of a library that was not compiled in).
set(prefixes "(FT_|png_|inflate|deflate|crc32|adler32|zlib)[A-Za-z0-9_]*")
string(REGEX MATCHALL "(GLOBAL|WEAK) +DEFAULT +[0-9]+ ${prefixes}" exported "${symbols}")
string(REGEX MATCHALL " UND ${prefixes}" missing "${symbols}")
if(needed OR exported OR missing)
  message(FATAL_ERROR "${LIBRARY} does not carry its own zlib, libpng and FreeType:\n${needed}\n${exported}\n${missing}")
endif()
message(STATUS "${LIBRARY}: its own zlib, libpng and FreeType, none exported")
