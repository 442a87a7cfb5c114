// The newspaper pages: one before each story night, and those of the end screens.
#include "platform/assets/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScene.h"

namespace hollowtide {

using namespace ht;

namespace {

// A newspaper page whose words are the entries "<name>Headline" and "<name>Subhead" of the table "Newspapers" and
// whose photo is "Images/newspapers/photo<name>".
Assets::PrefabBuilder Newspaper(const std::string& name) {
    return [name](GameObject& root) {
        root.AddComponent<RectTransform>().Stretch();
        GameObject& paper = Layout::BuildInto(root, "Layouts/Newspaper");
        for (const char* part : {"Headline", "Subhead"}) {
            auto& words = Layout::Object(paper, part).AddComponent<LocalizedText>();
            words.table = "Newspapers";
            words.key = name + part;
        }
        Layout::Get<Image>(paper, "Photo").sprite = Assets::LoadSprite("Images/newspapers/photo" + name);
    };
}

}  // namespace

void RegisterNewspapers() {
    for (const char* name : {"1", "2", "3", "4", "5", "6", "7", "final1", "final3", "gameOver1", "gameOver2"})
        Assets::RegisterPrefab(std::string("Newspapers/") + name, Newspaper(name));
}

}  // namespace hollowtide
