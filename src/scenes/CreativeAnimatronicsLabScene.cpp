/*
 * Builds and registers the lab's main screen by joining three controllers to one layout: the card
 * list, the login and the navigation. Clicks on the order and filter buttons go to the list by
 * name. The list then reports its change, and the buttons are recoloured from the state it holds,
 * not from the click, so the colours follow the list however its state came to change.
 */
#include "scenes/CreativeAnimatronicsLabScene.h"

#include <array>
#include <utility>

#include "lab/AnimatronicsListView.h"
#include "lab/ErrorMessage.h"
#include "lab/LabController.h"
#include "lab/LoginController.h"
#include "platform/assets/Assets.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/MenuLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace hollowtide {

using namespace ht;

namespace {

constexpr Color kChoice{0.30f, 0.08f, 0.08f, 1};  // the order or filter the grid uses
constexpr Color kOther{0.165f, 0.14f, 0.22f, 1};

// Each pair is a button's path in the layout and the name the list knows the order by. The same
// name serves the click and the colouring, so it must be one that both SortBy and SortNamed
// understand.
const std::array<std::pair<const char*, const char*>, 3> kSorts{
    {{"SortDefault", "Default"}, {"SortLikes", "Likes"}, {"SortDate", "Date"}}};
// Pairs as above, for FilterByLanguage and FilterNamed. The array's size is written out, so a new
// language needs the 7 raised along with its row.
const std::array<std::pair<const char*, const char*>, 7> kFilters{{{"FilterAll", "All"},
                                                                   {"FilterEn", "En"},
                                                                   {"FilterEs", "Es"},
                                                                   {"FilterPt", "Pt"},
                                                                   {"FilterUa", "Ua"},
                                                                   {"FilterRu", "Ru"},
                                                                   {"FilterPl", "Pl"}}};

void WireList(GameObject& canvas, AnimatronicsListView& list) {
    // The grid's content hangs from the viewport's top-left corner and grows downwards as cards come.
    const kit::CardGrid grid = kit::WireCardGrid(canvas, "List", "CardTemplate", list.cardLayout);
    list.ListTransform = &grid.content;
    list.LoadingStatusText = &Layout::Get<Text>(canvas, "LoadingStatusText");
    list.AnimatroncInfoCardTemplate = &grid.cardTemplate;
    // Relies on the grid's scroll object carrying a ScrollView, as the pointer is followed at
    // once.
    auto& view = *grid.scroll.GetComponent<ScrollView>();
    view.onValueChanged.Subscribe([&list](Vec2 position) { list.OnScrollList(position); });

    // The name is copied into the lambda because the loop's own variables are gone by the time of
    // a click. The copy is a pointer to a string literal, which lasts as long as the program.
    for (const auto& [path, name] : kSorts) Layout::OnClick(canvas, path, [&list, n = name] { list.SortBy(n); });
    for (const auto& [path, name] : kFilters)
        Layout::OnClick(canvas, path, [&list, n = name] { list.FilterByLanguage(n); });
    // The buttons show the order and the filter the grid is in.
    auto show = [&canvas, &list] {
        auto paint = [&canvas](const char* path, bool chosen) {
            Layout::Get<Image>(canvas, path).color = chosen ? kChoice : kOther;
        };
        // Each name is turned into its value and compared with the one shown: when the list shows
        // the order named Likes, SortLikes gets kChoice and the other two kOther.
        for (const auto& [path, name] : kSorts) paint(path, AnimatronicsListView::SortNamed(name) == list.shownSort);
        for (const auto& [path, name] : kFilters)
            paint(path, AnimatronicsListView::FilterNamed(name) == list.shownFilter);
    };
    // Painted once by hand, since no change has been reported yet; without this the buttons would
    // keep the layout's colours until the first one.
    show();
    list.onChanged.Subscribe(show);
}

void WireLogin(GameObject& canvas, LoginController& login) {
    login.UsernameText = &Layout::Get<Text>(canvas, "UsernameText");
    login.UsernameField = &Layout::Get<InputField>(canvas, "UsernameField");
    login.UsernameButton = &Layout::Get<Button>(canvas, "UsernameButton");
    // The same path as the line before: the button and its picture are two components of one
    // object, and the two sprites below are meant for that picture.
    login.UsernameButtonImage = &Layout::Get<Image>(canvas, "UsernameButton");
    login.EditButtonSprite = Assets::LoadSprite("Images/lab/edit");
    login.SaveButtonSprite = Assets::LoadSprite("Images/lab/save");
}

}  // namespace

void BuildCreativeAnimatronicsLabScene(Scene& scene) {
    Camera::CreateMain(scene).backgroundColor = {0.05f, 0.04f, 0.06f, 1};
    GameObject& canvas = Layout::Build(scene, "Layouts/CreativeAnimatronicsLab");
    auto& list = canvas.AddComponent<AnimatronicsListView>();
    // The list component must already exist here, because the handlers set up inside keep a
    // reference to it.
    WireList(canvas, list);
    WireLogin(canvas, canvas.AddComponent<LoginController>());
    auto& lab = canvas.AddComponent<LabController>();
    Layout::OnClick(canvas, "CreateButton", [&lab] { lab.OpenCreateAnimatronicScreen(); });
    Layout::OnClick(canvas, "BackButton", [&lab] { lab.Close(); });
    canvas.AddComponent<MenuLayer>().onBack.Subscribe([&lab] { lab.Close(); });
    ErrorMessage::AddTo(scene);
}

void RegisterCreativeAnimatronicsLabScene() {
    SceneManager::Register("CreativeAnimatronicsLab", BuildCreativeAnimatronicsLabScene);
}

}  // namespace hollowtide
