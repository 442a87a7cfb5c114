// The driver's lab commands, so that a script can exercise the lab client against any server:
//   lab-call OPERATION ARGS...   starts a QornApi operation (or LoadAnimatronics) and traces its callback
//   lab-wait                     runs frames until every started operation has called back or ended
//   lab-cache                    traces the cache's records in order
#include <SDL.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "lab/AnimatronicsCacheManager.h"
#include "lab/LabSetup.h"
#include "lab/QornApi.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Driver.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JsonCodec.h"
#include "platform/net/PictureCodec.h"

namespace hollowtide {

namespace {

using ht::Driver;
using ht::Json;
using ht::ScriptError;

// Has no behaviour of its own. It gives the started operations a component to run on, since
// StartRoutine belongs to a component; Host() finds it or adds it.
class LabCallHost : public ht::Component {};

// Counts the operations whose routine is still alive; the routine's frame ends the count, however it ends.
struct Running {
    // Construction and destruction are the only places the count changes, and copying is deleted,
    // so one object stands for exactly one operation. Wait() reads the count to know when to stop.
    Running() { ++count; }
    ~Running() { --count; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    static inline int count = 0;
};

// Wraps an operation so that it is counted. Both the counter and the operation live in this
// routine's frame, so the count drops when the frame is destroyed, after a normal end or an early
// one, even if the operation's callback was never called.
ht::TimedRoutine Tracked(ht::TimedRoutine operation) {
    Running running;
    co_await operation;
}

// Keeps an absent text apart from an empty one in the trace: absent becomes null, empty becomes
// "".
Json TextJson(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

template <typename Record>
Json ListJson(const std::vector<Record>& list) {
    Json array = Json::array();
    for (const auto& record : list) array.push_back(ht::JsonCodec::ToJson(record));
    return array;
}

// The cache hands out pointers, so this overload checks each one. A null record is traced as null
// instead of being skipped, which keeps the other records at their own positions.
Json ListJson(const std::vector<AnimatronicInfoPtr>& list) {
    Json array = Json::array();
    for (const auto& record : list) array.push_back(record ? ht::JsonCodec::ToJson(*record) : Json(nullptr));
    return array;
}

void Emit(const std::string& op, Json args) { ht::Trace::Emit("lab", Json{{"op", op}, {"args", std::move(args)}}); }

// Finds the host object in the active scene, or creates it on first use, so that repeated lab-call
// commands share one object and one component. Without an active scene it throws a ScriptError.
ht::Component& Host() {
    ht::Scene* scene = ht::SceneManager::GetActiveScene();
    if (!scene) throw ScriptError("lab-call needs a loaded scene to host the operation");
    ht::GameObject* object = scene->Find("LabDriverHost");
    if (!object) object = &scene->CreateRoot("LabDriverHost");
    if (auto* host = object->GetComponent<LabCallHost>()) return *host;
    return object->AddComponent<LabCallHost>();
}

// Reads the whole file as bytes and decodes it. A file that cannot be opened and one that cannot
// be decoded both end in a ScriptError naming the path, so no operation is started with a missing
// picture.
ht::SpritePtr ReadPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError("cannot read the picture '" + path + "'");
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    SDL_Surface* surface = ht::PictureCodec::Decode(bytes.str(), error);
    if (!surface) throw ScriptError("'" + path + "': " + error);
    return std::make_shared<ht::Sprite>(surface, "");
}

void NeedArgs(const std::vector<std::string>& a, size_t count, const char* usage) {
    // The first entry is the operation's name, hence the extra one: CreateAnimatronic needs 4
    // arguments, so the list must hold 5 entries, which is also the most that lab-call is
    // registered to accept.
    if (a.size() != count + 1) throw ScriptError(std::string("usage: lab-call ") + usage);
}

// Checks the arguments and builds the routine for the named operation without starting it on a
// component. The callbacks capture `op` by copy, because they run after the command's argument
// list may be gone.
ht::TimedRoutine Operation(const std::vector<std::string>& a) {
    const std::string& op = a[0];
    auto message = [op](QornApi::Text text, bool success) { Emit(op, Json::array({TextJson(text), success})); };
    auto like = [op](QornApi::Text error, bool liked, int likes) {
        Emit(op, Json::array({TextJson(error), liked, likes}));
    };
    if (op == "CreateUser") {
        NeedArgs(a, 1, "CreateUser NAME");
        return QornApi::CreateUser(a[1], message);
    }
    if (op == "CheckUser") {
        NeedArgs(a, 0, "CheckUser");
        return QornApi::CheckUser(message);
    }
    if (op == "GetUserInfo") {
        NeedArgs(a, 1, "GetUserInfo ID");
        return QornApi::GetUserInfo(a[1], message);
    }
    if (op == "CreateAnimatronic") {
        NeedArgs(a, 4, "CreateAnimatronic NAME DESCRIPTION LANGUAGE PICTUREFILE");
        return QornApi::CreateAnimatronic(a[1], a[2], a[3], ReadPicture(a[4]), message);
    }
    if (op == "GetAnimatronicInfo") {
        NeedArgs(a, 1, "GetAnimatronicInfo ID");
        return QornApi::GetAnimatronicInfo(a[1], [op](AnimatronicInfoData info) {
            // The creator's device identifier is a credential: the trace shows its start only.
            Json record = Json::parse(QornApi::RedactForLog(ht::JsonCodec::Write(info)));
            Emit(op, Json::array({std::move(record)}));
        });
    }
    if (op == "GetAnimatronicsList") {
        NeedArgs(a, 0, "GetAnimatronicsList");
        return QornApi::GetAnimatronicsList([op](QornApi::Text error, auto list) {
            // A null list marks a failure, while an empty array is a successful answer without
            // records.
            Emit(op, Json::array({TextJson(error), list ? ListJson(*list) : Json(nullptr)}));
        });
    }
    if (op == "CheckLike" || op == "Like") {
        NeedArgs(a, 1, "CheckLike|Like ID");
        const int id = Driver::Integer(a[1]);
        return op == "Like" ? QornApi::Like(id, like) : QornApi::CheckLike(id, like);
    }
    if (op == "Report") {
        NeedArgs(a, 2, "Report ID REASON");
        // Here the success flag comes before the text, the reverse of the `message` callback, and
        // the trace keeps that order.
        return QornApi::Report(Driver::Integer(a[1]), a[2], [op](bool success, QornApi::Text text) {
            Emit(op, Json::array({success, TextJson(text)}));
        });
    }
    if (op == "LoadAnimatronics") {
        NeedArgs(a, 0, "LoadAnimatronics");
        return AnimatronicsCacheManager::LoadAnimatronics([op](QornApi::Text error, auto list) {
            Emit(op, Json::array({TextJson(error), list ? ListJson(*list) : Json(nullptr)}));
        });
    }
    throw ScriptError("lab-call: no operation '" + op + "'");
}

void Wait(Driver& driver) {
    // Transfers run on the wall clock, so the frames are paced a little; the client's low-speed abort (or its
    // deadline, when one is set) ends a transfer that stalls, and five minutes end the wait in any case.
    const long deadline = ht::HttpClient::Settings().totalTimeoutMs;
    // With a total timeout of 20000 ms the wait may last 25000 ms, so the client can report its
    // own timeout first; with 0 it may last 300000 ms.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline > 0 ? deadline + 5000 : 300000);
    while (Running::count > 0) {
        if (std::chrono::steady_clock::now() > limit)
            throw ScriptError("lab-wait: " + std::to_string(Running::count) + " operation(s) still running");
        driver.Frame();
        // The count is looked at again because the frame may have ended the last operation; then
        // there is no reason to pause.
        if (Running::count > 0) SDL_Delay(1);
    }
}

}  // namespace

void RegisterLabCommands() {
    Driver::RegisterCommand("lab-call", 1, 5, "lab-call OPERATION ARGS...", [](Driver&, const auto& a) {
        // The host is fetched before the operation is built, so a missing scene stops the command
        // before any argument or picture is read.
        ht::Component& host = Host();
        host.StartRoutine(Tracked(Operation(a)));
    });
    Driver::RegisterCommand("lab-wait", 0, 0, "lab-wait", [](Driver& d, const auto&) { Wait(d); });
    Driver::RegisterCommand("lab-cache", 0, 0, "lab-cache", [](Driver&, const auto&) {
        ht::Trace::Emit("lab", Json{{"op", "cache"},
                                    {"records", ListJson(AnimatronicsCacheManager::GetCachedAnimatronics())}});
    });
}

}  // namespace hollowtide
