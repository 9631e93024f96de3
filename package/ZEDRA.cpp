// Compiles the package header on its own, so that it stays self-contained.
#include "package/ZEDRA.h"
