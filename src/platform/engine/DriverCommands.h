// Registers the driver's commands that need widgets or services (the driver itself needs neither).
#pragma once

namespace ht {

void RegisterWidgetAndServiceCommands();

}  // namespace ht
