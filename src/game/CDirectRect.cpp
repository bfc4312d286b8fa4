// CDirectRect construction.
#include "game/CDirectRect.h"

// Keeps the side with its rectangle, so sorting moves both together.
CDirectRect::CDirectRect(const CRect& r, _enBlockDirect d) : CRect(r), direct(d) {}
