// The driver's commands that act through widgets and services: typing, sliders, toggles, scrolling, keys,
// preferences and the device's language, a file dropped on the window, a picture picked in the phone's gallery and
// a link handed to the running game.
#include "platform/engine/DriverCommands.h"

#include <SDL.h>

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/engine/Driver.h"
#include "platform/os/AndroidStandIn.h"
#include "platform/os/LinkInbox.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/UserData.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace ht {

namespace {
template <typename T>
T& Widget(Driver& d, const std::string& path, const char* what) {
    T* widget = d.Resolve(path).GetComponent<T>();
    if (!widget) throw ScriptError("'" + path + "' is not " + what);
    return *widget;
}

void Pref(Driver&, const std::vector<std::string>& a) {
    const std::string& verb = a[0];
    if (verb == "delete" || verb == "get") {
        if (a.size() != 2) throw ScriptError("usage: pref " + verb + " KEY");
        if (verb == "delete") {
            PrefsStore::DeleteKey(a[1]);
            return;
        }
        Json value = nullptr;
        if (auto stored = PrefsStore::GetValue(a[1])) std::visit([&](const auto& v) { value = v; }, *stored);
        Trace::Emit("pref", Json{{"key", a[1]}, {"value", value}});
        return;
    }
    if (a.size() != 3) throw ScriptError("usage: pref int|float|string KEY VALUE");
    if (verb == "int") PrefsStore::SetInt(a[1], Driver::Integer(a[2]));
    else if (verb == "float") PrefsStore::SetFloat(a[1], static_cast<float>(Driver::Number(a[2])));
    else if (verb == "string") PrefsStore::SetString(a[1], a[2]);
    else throw ScriptError("pref takes int, float, string, delete or get, not '" + verb + "'");
}
}  // namespace

void RegisterWidgetAndServiceCommands() {
    Driver::RegisterCommand("type", 2, 2, "type PATH TEXT", [](Driver& d, auto& a) {
        Widget<InputField>(d, a[0], "an input field").Type(a[1]);
    });
    // A list scrolled to a position, as the wheel or a finger's drag can put it (y 1 at the top, 0 at the foot),
    // then a frame for the list to answer.
    Driver::RegisterCommand("scroll", 2, 2, "scroll PATH Y", [](Driver& d, auto& a) {
        const double y = Driver::Number(a[1]);
        if (y < 0 || y > 1) throw ScriptError("scroll takes a position from 0 (the foot) to 1 (the top)");
        auto& view = Widget<ScrollView>(d, a[0], "a scroll view");
        if (!view.isActiveAndEnabled()) throw ScriptError("'" + a[0] + "' is not on the screen");
        view.SetVerticalNormalizedPosition(static_cast<float>(y));
        d.Frame();
        Trace::Emit("driver", Json{{"command", "scroll"}, {"path", a[0]}, {"y", view.verticalNormalizedPosition()}});
    });
    Driver::RegisterCommand("slide", 2, 2, "slide PATH VALUE", [](Driver& d, auto& a) {
        Widget<Slider>(d, a[0], "a slider").SetValue(static_cast<float>(Driver::Number(a[1])));
    });
    Driver::RegisterCommand("toggle", 2, 2, "toggle PATH on|off", [](Driver& d, auto& a) {
        if (a[1] != "on" && a[1] != "off") throw ScriptError("toggle takes on or off");
        Widget<Toggle>(d, a[0], "a toggle").SetIsOn(a[1] == "on");
    });
    // A key as the keyboard sends it, by the keyboard's own name (the window's keys are named the same way).
    Driver::RegisterCommand("key", 1, 1, "key NAME", [](Driver& d, auto& a) {
        const SDL_Keycode code = SDL_GetKeyFromName(a[0].c_str());
        if (code == SDLK_UNKNOWN) throw ScriptError("'" + a[0] + "' is not a key");
        Input::KeyPressed(SDL_GetKeyName(code));
        d.Frame();
        Json line{{"command", "key"}, {"key", SDL_GetKeyName(code)}};
        if (Selectable* focused = FocusNavigator::focused()) line["focus"] = focused->gameObject().Path();
        Trace::Emit("driver", line);
    });
    // A file dragged from the desktop and dropped on the window, as SDL reports it.
    Driver::RegisterCommand("drop-file", 1, 1, "drop-file PATH", [](Driver& d, auto& a) {
        const std::string path = d.ScriptPath(a[0]);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) throw ScriptError("no file '" + path + "' to drop");
        Input::FileDropped(path);
        Trace::Emit("driver", Json{{"command", "drop-file"}, {"path", path}});
        d.Frame();
    });
    // The player picks a picture in the phone's picture picker, which the game has opened.
    Driver::RegisterCommand("gallery-pick", 1, 1, "gallery-pick PATH", [](Driver& d, auto& a) {
        auto* phone = dynamic_cast<AndroidStandIn*>(&AndroidBridge::Current());
        const std::string path = d.ScriptPath(a[0]);
        if (!phone || !phone->ChoosePicture(path)) throw ScriptError("gallery-pick: the picture picker is not open");
        Trace::Emit("driver", Json{{"command", "gallery-pick"}, {"path", path}});
        d.Frame();
    });
    Driver::RegisterCommand("pref", 2, 3, "pref int|float|string KEY VALUE | pref delete KEY | pref get KEY", Pref);
    // A link opened on the desktop while the game runs: the second launch's hand-over through the game's inbox,
    // taken in by the next frame.
    Driver::RegisterCommand("deep-link", 1, 1, "deep-link URL", [](Driver& d, auto& a) {
        if (!LinkInbox::Listening() && !LinkInbox::Listen(UserData::Root()))
            throw ScriptError("deep-link: the game has no link inbox in " + UserData::Root());
        std::string error;
        if (!LinkInbox::HandOver(UserData::Root(), a[0], error)) throw ScriptError("deep-link: " + error);
        Trace::Emit("driver", Json{{"command", "deep-link"}, {"url", a[0]}});
        d.Frame();
    });
    Driver::RegisterCommand("device-language", 1, 1, "device-language NAME", [](Driver&, auto& a) {
        if (!DeviceInfo::SetLanguageOverride(a[0])) throw ScriptError("'" + a[0] + "' is not a device language");
    });
}

}  // namespace ht
