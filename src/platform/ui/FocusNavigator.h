// The keyboard in menus, for every scene: arrows move a visible focus to the nearest control in that direction,
// Tab goes through the controls in reading order, Enter presses the focused button or flips the
// focused toggle, Left and Right move a focused slider, and Escape goes back on the topmost MenuLayer. A finger or
// the mouse hides the focus again. The engine calls Update once a frame, after the pointer calls.
#pragma once

namespace ht {

class Scene;
class Selectable;

class FocusNavigator {
public:
    static void Update(Scene& scene);
    /// The control that has the focus in the active scene, or null.
    static Selectable* focused();
    /// Forgets the focus (a new scene, tests).
    static void Reset();
};

}  // namespace ht
