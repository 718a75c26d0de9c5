#pragma once
// An earlier area's header.
#include "lower/room/inner.h"
