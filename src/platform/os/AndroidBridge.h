// The way to the Android operating system: Java classes by name, their static fields, new objects, calls on them
// with text and whole-number arguments, and the game's current activity. On a phone it goes through JNI. Here it is
// a stand-in that keeps the objects made and answers Android's constant fields: headless runs trace every call, so
// that a script sees the intent a phone would receive; the desktop does what a desktop player expects of the few
// intents the game sends (a shared text goes to the clipboard, with a short notice).
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ht {

/// A Java object the bridge holds for the game (an intent, the activity); id 0 is none.
struct JavaObject {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(JavaObject, JavaObject) = default;
};

/// An argument or a result of a Java call: nothing, text, a whole number or an object.
using JavaValue = std::variant<std::monostate, std::string, int, JavaObject>;

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    /// `new className(args...)`. A class passed as an argument (an explicit intent's) is passed by its name.
    virtual JavaObject New(const std::string& className, const std::vector<JavaValue>& args = {}) = 0;
    /// A static field of a class, read as text ("android.content.Intent", "ACTION_SEND").
    virtual JavaValue GetStatic(const std::string& className, const std::string& field) = 0;
    /// `className.method(args...)`.
    virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                                 const std::vector<JavaValue>& args = {}) = 0;
    /// `target.method(args...)`.
    virtual JavaValue Call(JavaObject target, const std::string& method, const std::vector<JavaValue>& args = {}) = 0;
    /// The game's activity (the one `startActivity` is called on).
    virtual JavaObject CurrentActivity() = 0;
    /// Whether the app holds a runtime permission ("android.permission.READ_EXTERNAL_STORAGE").
    virtual bool HasUserAuthorizedPermission(const std::string& permission) = 0;
    /// Asks the player for it with Android's own dialog; the answer shows in a later HasUserAuthorizedPermission.
    virtual void RequestUserPermission(const std::string& permission) = 0;
    /// Whether Android's own activities are there to start: on a phone, and in the recording stand-in of headless
    /// runs; the desktop's stand-in says no, and the caller does what a desktop player expects instead.
    virtual bool HasAndroidActivities() const { return true; }

    /// The bridge in use: the recording one headless, the desktop one in a window, unless one was set.
    static AndroidBridge& Current();
    static void Set(std::unique_ptr<AndroidBridge> bridge);
    /// Chooses the stand-in for this run (the engine calls it at start-up).
    static void UseStandIn(bool headless);
};

/// The text of a JavaValue as a trace shows it: "#3" for an object, the text or number itself, null for nothing.
std::string DescribeJava(const JavaValue& value);

}  // namespace ht
