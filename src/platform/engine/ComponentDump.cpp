/*
 * Fills a JSON object with the state of one object's visible components, for dumps and for the
 * script checks that compare a field by name. A key is written only when a component supplies it,
 * so a missing key means no such component.
 */
#include "platform/core/GameObject.h"
#include "platform/engine/ObjectDump.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ht {

void DescribeComponents(const GameObject& object, Json& d) {
    const auto* input = object.GetComponent<InputField>();
    const auto* text = object.GetComponent<Text>();
    // An input field's own text wins over that of a Text on the same object.
    if (input) d["text"] = input->text();
    else if (text) d["text"] = text->text;

    const auto* image = object.GetComponent<Image>();
    const auto* renderer = object.GetComponent<SpriteRenderer>();
    // Null says the component is there but shows no sprite; without an Image or SpriteRenderer the
    // key is left out.
    if (image) d["sprite"] = image->sprite ? Json(image->spritePath()) : Json(nullptr);
    else if (renderer) d["sprite"] = renderer->sprite ? Json(renderer->sprite->path()) : Json(nullptr);
    // A picture made at run time (a player's) has no path to tell it by; its size does.
    if (image && image->sprite && image->spritePath().empty())
        d["spriteSize"] = std::to_string(image->sprite->width()) + "x" + std::to_string(image->sprite->height());

    if (const auto* graphic = object.GetComponent<Graphic>()) d["alpha"] = DumpNumber(graphic->color.a);
    else if (renderer) d["alpha"] = DumpNumber(renderer->color.a);

    if (image) d["fill"] = DumpNumber(image->fillAmount());
    if (const auto* selectable = object.GetComponent<Selectable>()) d["interactable"] = selectable->interactable;
    if (const auto* toggle = object.GetComponent<Toggle>()) d["value"] = toggle->isOn();
    else if (const auto* slider = object.GetComponent<Slider>()) d["value"] = DumpNumber(slider->value());
}

}  // namespace ht
