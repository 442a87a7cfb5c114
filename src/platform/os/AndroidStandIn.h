// The Android stand-ins: objects are kept by class with the values set on them, static fields of Android's classes
// answer their real values, and every call is traced ("android" lines: the call, its class, field or method, its
// arguments and what it gave back). It plays the game's own picture picker too: an explicit intent of its class
// opens it, the player's choice (ChoosePicture, the driver's gallery-pick) closes it, and its static "getImage"
// hands the path over once. The desktop one also carries out a share: an ACTION_SEND intent of text started
// through a chooser puts its EXTRA_TEXT on the clipboard and shows the notice in the player's language.
#pragma once

#include <map>

#include "platform/os/AndroidBridge.h"

namespace ht {

class AndroidStandIn : public AndroidBridge {
public:
    JavaObject New(const std::string& className, const std::vector<JavaValue>& args = {}) override;
    JavaValue GetStatic(const std::string& className, const std::string& field) override;
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         const std::vector<JavaValue>& args = {}) override;
    JavaValue Call(JavaObject target, const std::string& method, const std::vector<JavaValue>& args = {}) override;
    JavaObject CurrentActivity() override;
    bool HasUserAuthorizedPermission(const std::string& permission) override;
    void RequestUserPermission(const std::string& permission) override;

    /// The player's answer to the permission dialog (allow by default).
    bool grantsPermissions = true;
    /// The plugin's class, and whether its activity is showing.
    static constexpr const char* kPicturePicker = "com.vormel.android_image_handler.AndroidImagePicker";
    bool picturePickerOpen() const { return pickerOpen_; }
    /// The player picks a picture in the picker that is showing; false when none is.
    bool ChoosePicture(const std::string& path);

protected:
    struct Object {
        std::string className;
        std::string component;  // the activity an explicit intent names
        std::string action, type;
        std::map<std::string, JavaValue> extras;
        JavaObject wrapped;  // a chooser's intent
    };
    /// An activity is being started with this intent.
    virtual void StartActivity(const Object&) {}
    const Object* Find(JavaObject o) const;

private:
    JavaObject Make(Object object);
    std::map<int, Object> objects_;
    JavaObject activity_;
    int nextId_ = 1;
    std::vector<std::string> granted_;
    bool pickerOpen_ = false;
    std::string picked_;
};

/// The desktop's stand-in: what it does with a share, and the string table entry of its notice.
class DesktopAndroid : public AndroidStandIn {
public:
    static inline std::string noticeTable = "MainMenu";
    static inline std::string noticeKey = "copied";
    bool HasAndroidActivities() const override { return false; }

protected:
    void StartActivity(const Object& intent) override;
};

}  // namespace ht
