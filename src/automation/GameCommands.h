// The driver's commands and the command-line option that set up and steer a night from a script: `night N`,
// `lose`, `enemies on|off`, `jumpscare`, `defend` and `--night N`.
#pragma once

namespace hollowtide {

void RegisterGameCommands();

}  // namespace hollowtide
