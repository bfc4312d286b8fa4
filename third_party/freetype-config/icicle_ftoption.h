/* FreeType's released options, less those that need modules this build leaves out: the game reads
   plain TrueType fonts from memory, so no compressed (gzip, LZW) fonts and no SVG glyphs. Glyph
   names come from the sfnt module's own code, as FreeType's options say for a build without the
   psnames module: with the option on, a font whose glyphs have names and whose character maps hold
   no Unicode one is read through the missing module's null service. */
#ifndef ICICLE_FTOPTION_H_
#define ICICLE_FTOPTION_H_

#include <freetype/config/ftoption.h>

#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_SVG
#undef FT_CONFIG_OPTION_POSTSCRIPT_NAMES

#endif
