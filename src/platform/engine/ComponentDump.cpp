#include "platform/engine/ObjectDump.h"

#include "platform/core/GameObject.h"

namespace ht {

// Filled in with the UI widgets and sprite renderers.
void DescribeComponents(const GameObject&, Json&) {}

}  // namespace ht
