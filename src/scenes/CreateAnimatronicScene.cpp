/*
 * Builds and registers the screen on which a player puts together a new animatronic. The picker
 * looks after the picture, the selector the language, and the main controller holds pointers to
 * both beside the name and description fields, so that an upload can draw on all of them. The help
 * panel is split: the main controller opens it, while the component on the panel closes it and
 * opens its links.
 */
#include "scenes/CreateAnimatronicScene.h"

#include "lab/CreateAnimatronicController.h"
#include "lab/ErrorMessage.h"
#include "lab/ImagePicker.h"
#include "lab/Instruction.h"
#include "lab/LanguageSelector.h"
#include "platform/core/SceneManager.h"
#include "platform/os/AndroidBridge.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/MenuLayer.h"
#include "platform/ui/Text.h"

namespace hollowtide {

using namespace ht;

void BuildCreateAnimatronicScene(Scene& scene) {
    Camera::CreateMain(scene).backgroundColor = {0.05f, 0.04f, 0.07f, 1};
    // The layout has to come first, since every lookup below searches the objects it creates.
    GameObject& canvas = Layout::Build(scene, "Layouts/CreateAnimatronic");

    // The click handlers capture this component by reference, so it must live as long as the
    // buttons that call it; both belong to the same canvas.
    auto& picker = canvas.AddComponent<ImagePicker>();
    picker.DisplayImage = &Layout::Get<Image>(canvas, "DisplayImage");
    // An empty frame until a picture comes: a dark plate the size of a card's picture.
    picker.DisplayImage->sprite = Sprite::Solid(ImagePicker::kMaxWidth, ImagePicker::kMaxHeight,
                                                {0.1f, 0.08f, 0.12f, 1});
    picker.ImageUrlField = &Layout::Get<InputField>(canvas, "ImageUrlField");
    // Only a desktop has a window to drop a file on.
    Layout::Object(canvas, "DropHint").SetActive(!AndroidBridge::Current().HasAndroidActivities());

    auto& selector = canvas.AddComponent<LanguageSelector>();
    selector.LanguageText = &Layout::Get<Text>(canvas, "LanguageText");

    // The panel object is kept in a variable because it serves three times: as the home of its own
    // component, as the controller's pointer to it, and as the root for finding its buttons.
    GameObject& help = Layout::Object(canvas, "ImageUploadingInstruction");
    auto& instruction = help.AddComponent<Instruction>();

    // Added after the picker and the selector, whose addresses it takes below.
    auto& controller = canvas.AddComponent<CreateAnimatronicController>();
    controller.NameField = &Layout::Get<InputField>(canvas, "NameField");
    controller.DescriptionField = &Layout::Get<InputField>(canvas, "DescriptionField");
    controller.LanguageSelector = &selector;
    controller.ImagePicker = &picker;
    controller.ImageUploadingInstruction = &help;

    Layout::OnClick(canvas, "NextLanguageButton", [&selector] { selector.NextLanguage(); });
    Layout::OnClick(canvas, "PreviousLanguageButton", [&selector] { selector.PreviousLanguage(); });
    Layout::OnClick(canvas, "LoadImageButton", [&picker] { picker.LoadImageByUrl(); });
    Layout::OnClick(canvas, "PickImageButton", [&picker] { picker.PickImage(); });
    Layout::OnClick(canvas, "UploadButton", [&controller] { controller.UploadAnimatronic(); });
    Layout::OnClick(canvas, "CloseButton", [&controller] { controller.Close(); });
    Layout::OnClick(canvas, "InstructionButton", [&controller] { controller.OpenImageUploadingInstruction(); });
    // These three paths are searched from the help panel and not from the canvas, so the buttons
    // must stay inside that panel if the layout changes.
    Layout::OnClick(help, "CloseInstructionButton", [&instruction] { instruction.Close(); });
    Layout::OnClick(help, "ImageServiceButton", [&instruction] { instruction.OpenImageService(); });
    Layout::OnClick(help, "VideoButton", [&instruction] { instruction.OpenYoutubeVideo(); });

    canvas.AddComponent<MenuLayer>().onBack.Subscribe([&controller] { controller.Close(); });
    auto& helpLayer = help.AddComponent<MenuLayer>();
    // Depth 1 sets the panel above the canvas's layer, which keeps the default. Back on the panel
    // closes the instruction, while Back on the canvas leaves the screen.
    helpLayer.depth = 1;
    helpLayer.onBack.Subscribe([&instruction] { instruction.Close(); });

    ErrorMessage::AddTo(scene);
}

void RegisterCreateAnimatronicScene() { SceneManager::Register("CreateAnimatronic", BuildCreateAnimatronicScene); }

}  // namespace hollowtide
