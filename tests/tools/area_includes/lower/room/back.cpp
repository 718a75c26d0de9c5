// A file in a room of the earlier area that reaches the later one.
#include "lower/low.h"
#include "upper/top.h"
