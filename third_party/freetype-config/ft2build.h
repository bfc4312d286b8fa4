/* FreeType as this game builds it: its released options and headers, with the module list and the
   options below in place of the defaults (FreeType's docs/CUSTOMIZE, method 3). */
#ifndef ICICLE_FT2BUILD_H_
#define ICICLE_FT2BUILD_H_

#define FT_CONFIG_OPTIONS_H <icicle_ftoption.h>
#define FT_CONFIG_MODULES_H <icicle_ftmodule.h>

#include <freetype/config/ftheader.h>

#endif
