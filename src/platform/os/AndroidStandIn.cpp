/*
 * Plays Android's part without a phone: objects are kept in a table by id, and bridge calls are
 * traced. Intents are built up through New and Call, and startActivity hands the finished one to
 * StartActivity, where the desktop variant copies shared text to the clipboard. Picking a picture
 * takes a fixed order: starting the picker's intent opens it, ChoosePicture supplies a path, and
 * getImage collects it. The bridge in use sits in one static slot.
 */
#include "platform/os/AndroidStandIn.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Notice.h"

namespace ht {

namespace {

constexpr const char* kIntent = "android.content.Intent";

// The values Android gives the constant fields the game reads.
std::string AndroidConstant(const std::string& className, const std::string& field) {
    // A field not listed here comes back as its own qualified name, so ACTION_EDIT of this class
    // reads "android.content.Intent.ACTION_EDIT".
    if (className == kIntent) {
        if (field == "ACTION_SEND") return "android.intent.action.SEND";
        if (field == "ACTION_VIEW") return "android.intent.action.VIEW";
        if (field == "ACTION_PICK") return "android.intent.action.PICK";
        if (field == "EXTRA_SUBJECT") return "android.intent.extra.SUBJECT";
        if (field == "EXTRA_TEXT") return "android.intent.extra.TEXT";
        if (field == "EXTRA_TITLE") return "android.intent.extra.TITLE";
    }
    return className + "." + field;
}

// Numbers stay numbers and nothing becomes a JSON null, while text and objects go in as strings:
// the number 7 and object 3 give [7, "#3"].
Json Arguments(const std::vector<JavaValue>& args) {
    Json list = Json::array();
    for (const JavaValue& a : args) {
        if (std::holds_alternative<int>(a)) list.push_back(std::get<int>(a));
        else if (std::holds_alternative<std::monostate>(a)) list.push_back(nullptr);
        else list.push_back(DescribeJava(a));
    }
    return list;
}

// Null when the value is not text, so one call serves as both the type test and the access.
const std::string* TextOf(const JavaValue& v) { return std::get_if<std::string>(&v); }

}  // namespace

std::string DescribeJava(const JavaValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    // Not "#" + ...: that trips a false warning of GCC 12 at -O3.
    if (const auto* o = std::get_if<JavaObject>(&value)) return std::string("#").append(std::to_string(o->id));
    return "null";
}

// Null for an id that is not in the table. The pointer refers to the stored object, not a copy.
const AndroidStandIn::Object* AndroidStandIn::Find(JavaObject o) const {
    auto it = objects_.find(o.id);
    return it == objects_.end() ? nullptr : &it->second;
}

// Ids count upwards and are not reused, so a "#3" in the trace means the same object for the life
// of this bridge.
JavaObject AndroidStandIn::Make(Object object) {
    const JavaObject made{nextId_++};
    objects_[made.id] = std::move(object);
    return made;
}

// The object is made before the trace is written because the trace includes its id. The class
// argument arrives as text and becomes the component, which Call later compares with the picker's
// name.
JavaObject AndroidStandIn::New(const std::string& className, const std::vector<JavaValue>& args) {
    Object object{className, {}, {}, {}, {}, {}};
    // new Intent(context, class): an explicit intent for that activity.
    if (className == kIntent && args.size() == 2 && TextOf(args[1])) object.component = *TextOf(args[1]);
    const JavaObject made = Make(std::move(object));
    Trace::Emit("android", Json{{"call", "new"}, {"class", className}, {"args", Arguments(args)}, {"result", DescribeJava(made)}});
    return made;
}

JavaValue AndroidStandIn::GetStatic(const std::string& className, const std::string& field) {
    const std::string value = AndroidConstant(className, field);
    Trace::Emit("android", Json{{"call", "static-field"}, {"class", className}, {"field", field}, {"result", value}});
    return value;
}

JavaValue AndroidStandIn::CallStatic(const std::string& className, const std::string& method,
                                     const std::vector<JavaValue>& args) {
    // Stays empty for a method not handled below; the trace then shows "null" and the caller gets
    // nothing.
    JavaValue result;
    // Intent.createChooser(intent, title) wraps the intent in a chooser, itself an intent.
    if (className == kIntent && method == "createChooser" && !args.empty())
        if (const auto* wrapped = std::get_if<JavaObject>(&args[0]))
            result = Make(Object{kIntent, {}, "android.intent.action.CHOOSER", {}, {}, *wrapped});
    // The picker hands over the path of the picture chosen, once; the empty text until then.
    if (className == kPicturePicker && method == "getImage") result = std::exchange(picked_, std::string());
    Trace::Emit("android", Json{{"call", "static-method"}, {"class", className}, {"method", method},
                                {"args", Arguments(args)}, {"result", DescribeJava(result)}});
    return result;
}

// The trace is written before the target is checked, so a call on an unknown object is recorded
// too, with a null class. Methods without a branch below are traced and change nothing.
JavaValue AndroidStandIn::Call(JavaObject target, const std::string& method, const std::vector<JavaValue>& args) {
    auto it = objects_.find(target.id);
    Trace::Emit("android", Json{{"call", "method"}, {"object", DescribeJava(target)},
                                {"class", it == objects_.end() ? Json(nullptr) : Json(it->second.className)},
                                {"method", method}, {"args", Arguments(args)}});
    if (it == objects_.end()) {
        Log::Warning("Android call %s on an object that is not there", method.c_str());
        return {};
    }
    Object& o = it->second;
    // Arguments are tested for count and type first; a call that does not fit leaves the object as
    // it was. Repeating a setter or an extra's key replaces the earlier value.
    if (method == "setAction" && !args.empty() && TextOf(args[0])) o.action = *TextOf(args[0]);
    else if (method == "setType" && !args.empty() && TextOf(args[0])) o.type = *TextOf(args[0]);
    else if (method == "putExtra" && args.size() == 2 && TextOf(args[0])) o.extras[*TextOf(args[0])] = args[1];
    else if (method == "startActivity" && !args.empty())
        if (const auto* intent = std::get_if<JavaObject>(&args[0]))
            if (const Object* started = Find(*intent)) {
                // Set before StartActivity runs; ChoosePicture refuses a path until this flag is
                // up.
                if (started->component == kPicturePicker) pickerOpen_ = true;
                StartActivity(*started);
            }
    return target;  // Intent's setters return the intent itself
}

// The activity is made on the first call and kept, so later calls return the same id. That id
// depends on how many objects were made before it.
JavaObject AndroidStandIn::CurrentActivity() {
    if (!activity_) activity_ = Make(Object{"org.libsdl.app.SDLActivity", {}, {}, {}, {}, {}});
    Trace::Emit("android", Json{{"call", "activity"}, {"result", DescribeJava(activity_)}});
    return activity_;
}

bool AndroidStandIn::HasUserAuthorizedPermission(const std::string& permission) {
    const bool granted = std::find(granted_.begin(), granted_.end(), permission) != granted_.end();
    Trace::Emit("android", Json{{"call", "has-permission"}, {"permission", permission}, {"result", granted}});
    return granted;
}

// The answer is settled at once from grantsPermissions. A grant is stored once however often it is
// asked for, and a later refusal does not withdraw it.
void AndroidStandIn::RequestUserPermission(const std::string& permission) {
    Trace::Emit("android", Json{{"call", "request-permission"},
                                {"permission", permission},
                                {"answer", grantsPermissions ? "allow" : "deny"}});
    if (grantsPermissions && std::find(granted_.begin(), granted_.end(), permission) == granted_.end())
        granted_.push_back(permission);
}

// Each opening of the picker accepts one choice: the flag drops here, so a second call returns
// false until the picker's intent is started again. The path waits in picked_ for getImage.
bool AndroidStandIn::ChoosePicture(const std::string& path) {
    if (!pickerOpen_) return false;
    pickerOpen_ = false;
    picked_ = path;
    return true;
}

// Looks through one chooser: if object 4 wraps object 3, the action and the text are read from
// object 3. The log names the outer intent's action, so a chooser around something other than a
// share is logged as CHOOSER. A share whose text extra is absent or not text ends without a
// notice.
void DesktopAndroid::StartActivity(const Object& intent) {
    const Object* shared = intent.wrapped ? Find(intent.wrapped) : &intent;
    if (!shared || shared->action != "android.intent.action.SEND") {
        Log::Info("An Android activity has no desktop equivalent: %s", intent.action.c_str());
        return;
    }
    auto text = shared->extras.find("android.intent.extra.TEXT");
    if (text == shared->extras.end() || !TextOf(text->second)) return;
    DeviceInfo::SetClipboardText(*TextOf(text->second));
    Notice::Show(StringTables::GetLocalizedString(noticeTable, noticeKey));
}

namespace {
// A function-local static is built on first use, so the slot is ready even for a caller that runs
// during static initialisation.
std::unique_ptr<AndroidBridge>& Slot() {
    static std::unique_ptr<AndroidBridge> bridge;
    return bridge;
}
}  // namespace

AndroidBridge& AndroidBridge::Current() {
    if (!Slot()) Slot() = std::make_unique<AndroidStandIn>();
    return *Slot();
}

// The previous bridge is destroyed with its objects, so references from Current and ids obtained
// earlier must not be used afterwards.
void AndroidBridge::Set(std::unique_ptr<AndroidBridge> bridge) { Slot() = std::move(bridge); }

// Replaces whatever bridge was set before, so a custom one has to be set after this call.
void AndroidBridge::UseStandIn(bool headless) {
    if (headless) Set(std::make_unique<AndroidStandIn>());
    else Set(std::make_unique<DesktopAndroid>());
}

}  // namespace ht
