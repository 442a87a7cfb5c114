#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ht {

Rect Graphic::ScreenRect() const {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) return rt->ScreenRect();
    return {};
}

}  // namespace ht
