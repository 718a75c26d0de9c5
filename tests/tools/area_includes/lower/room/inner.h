#pragma once
// A header in a room of the earlier area.
#include <string>
