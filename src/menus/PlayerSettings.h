// What a desktop player sets beside the language: the sound volume and fullscreen, kept in the preferences under
// keys of our own and applied whenever the menu is entered.
#pragma once

namespace hollowtide {

class PlayerSettings {
public:
    static constexpr const char* kVolumeKey = "SoundVolume";        // float, 0 to 1; 1 when never set
    static constexpr const char* kFullscreenKey = "Fullscreen";     // integer 1 or 0; the command line's when never set

    static float SoundVolume();
    /// Stores the volume (clamped to 0..1) and applies it at once.
    static void SoundVolume(float volume);
    static bool Fullscreen();
    /// Stores the choice and switches the window at once.
    static void Fullscreen(bool on);
    /// Applies what is stored: the volume always, fullscreen only once the player has chosen it.
    static void Apply();
};

}  // namespace hollowtide
