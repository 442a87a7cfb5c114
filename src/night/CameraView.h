// The camera monitor: one room at a time, its picture, its title and the enemies standing in it. The vent and
// generator cameras are dark until lit; the outdoor camera brightens with the hours; the shock sends Bob back.
// When an enemy walks into or out of the watched room, the picture flickers with white noise and is redrawn.
// The panel knows nothing of the enemies: it raises events, and the enemies' side listens.
#pragma once

#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ht {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace ht

namespace hollowtide {

class CameraDark;
class OutdoorCameraDark;

class CameraView : public ht::Component {
public:
    /// The panel of the running night; set when its scene object is created.
    static inline CameraView* Instance = nullptr;

    // Set by the scene.
    ht::Image* cameraImage = nullptr;
    ht::GameObject* officeRightDoor = nullptr;  // the closed right door over the "main hall2" picture
    OutdoorCameraDark* outdoorCameraDark = nullptr;
    CameraDark* cameraDark = nullptr;     // over the vent cameras
    CameraDark* generatorDark = nullptr;  // over the generator camera
    ht::Button* lightButton = nullptr;
    ht::Button* shockButton = nullptr;
    ht::Text* cameraText = nullptr;
    ht::AudioClipPtr cameraLightAudio;
    ht::AudioClipPtr cameraSwitchAudio;
    ht::AudioClipPtr shockAudio;
    ht::GameObject* whiteNoise = nullptr;

    /// Raised with the watched room whenever the panel is redrawn: the figures standing there are to be shown.
    ht::Event<const std::string&> onShowRoom;
    /// Raised when the shock is given, before its sound.
    ht::Event<> onShock;

    ht::AudioSource* audioSource = nullptr;  // taken at start
    std::string currentCam = "main hall1";
    bool rightDoorIsClose = false;  // taken at start

    /// Starts decoding the pictures the panel shows when it first opens (its own and the watched room's), so that
    /// the tap that opens it only uploads them. Called once the night's scene is built.
    void DecodeAhead() const;
    /// Shows or hides the panel, then redraws it.
    void openCamMenu(bool isOpen);
    /// A camera-map button: switches to that room's camera.
    void OpenCam(const std::string& name);
    /// An enemy moved between these rooms: flicker and redraw if one of them is on the screen.
    void PlayWhiteNoise(const std::string& cam1, const std::string& cam2);
    void updateCameraView();
    void lightOn();
    void shockClick();

    /// The panel's start work, done when it is first shown so that it is in place for the redraw that follows.
    void Awake() override;
    void OnDestroy() override;

private:
    void Play(const ht::AudioClipPtr& clip);
};

}  // namespace hollowtide
