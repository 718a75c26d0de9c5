#pragma once
// The later area builds on the earlier one; a folder that is not an area of the tree is no concern.
#include "lower/low.h"
#include "nowhere/else.h"
#include "upper/top.h"
