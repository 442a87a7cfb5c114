/*
 * Looks up the entry for table and key, fills in the stored arguments and writes the result into
 * the Text beside it; this runs on waking, on new arguments and on a locale change.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/core/GameObject.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Text.h"

namespace ht {

void LocalizedText::SetArguments(std::vector<std::string> arguments) {
    arguments_ = std::move(arguments);
    Refresh();
}

void LocalizedText::Refresh() {
    // Added by code that names its entry right after: nothing to show yet.
    if (table.empty() && key.empty()) return;
    if (auto* text = gameObject().GetComponent<Text>())
        text->text = StringTables::Format(StringTables::GetLocalizedString(table, key), arguments_);
}

void LocalizedText::Awake() {
    // The callback holds this, so OnDestroy has to unsubscribe it.
    subscription_ = StringTables::selectedLocaleChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void LocalizedText::OnDestroy() { StringTables::selectedLocaleChanged.Unsubscribe(subscription_); }

}  // namespace ht
