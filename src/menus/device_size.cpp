#include "menus/device_size.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Device_Size)

}  // namespace game
