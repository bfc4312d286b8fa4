/* FreeType's released options, less those that need modules this build leaves out: the game reads
   plain TrueType fonts from memory, so no compressed (gzip, LZW) fonts and no SVG glyphs. */
#ifndef ICICLE_FTOPTION_H_
#define ICICLE_FTOPTION_H_

#include <freetype/config/ftoption.h>

#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_SVG

#endif
