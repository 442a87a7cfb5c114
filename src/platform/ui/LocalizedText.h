// Keeps a Text showing an entry of a string table in the selected locale, and follows locale changes.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ht {

class Text;

class LocalizedText : public Component {
public:
    std::string table;
    std::string key;

    /// Fills "{0}", "{1}", ... of the entry and shows it again.
    void SetArguments(std::vector<std::string> arguments);
    /// Reads the entry again into the Text of this object.
    void Refresh();

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::string> arguments_;
    Event<>::Id subscription_ = 0;
};

}  // namespace ht
