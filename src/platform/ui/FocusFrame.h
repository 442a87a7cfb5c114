// The visible focus: a bright frame drawn around the focused control, over everything else.
#pragma once

#include "platform/ui/Graphic.h"

namespace ht {

class Selectable;

class FocusFrame : public Graphic {
public:
    Selectable* target = nullptr;
    float thickness = 6;

    void Draw(RenderContext& context, const Rect& rect) override;
};

}  // namespace ht
