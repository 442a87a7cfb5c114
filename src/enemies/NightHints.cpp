/*
 * Watches where the enemies stand and queues a short hint when one reaches a room that matters on
 * his night. Each frame Update collects new hints through Notice, counts down the one on screen,
 * then lets ShowNext put up the next in line. Hints show one at a time in the order noticed, and
 * the names already shown are kept in the preferences as a comma-separated list.
 */
#include "enemies/NightHints.h"

#include <algorithm>
#include <sstream>

#include "enemies/BobController.h"
#include "enemies/EnemyManager.h"
#include "night/LeveController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Text.h"
#include "progress/Parameters.h"

namespace hollowtide {

namespace {

using Position = const std::string& (EnemyManager::*)() const;

// Who, where he stands when it matters, and the night he first comes (the one whose call tells of him).
struct Watch {
    // Serves both as the key in the "Hints" string table and as the name stored in the seen list,
    // so it must hold no comma, and a renamed hint counts as unseen.
    const char* hint;
    int night;
    Position position;
    std::vector<const char*> rooms;
};

const std::vector<Watch>& Watches() {
    static const std::vector<Watch> watches = {
        {"newBertDoor", 1, &EnemyManager::NewBertPos, {"left door"}},
        {"eduardGenerator", 2, &EnemyManager::EduardPos, {"generator"}},
        {"bertDoor", 3, &EnemyManager::BertPos, {"left door", "main hall2", "office"}},
        {"ronaldDoor", 3, &EnemyManager::RonaldPos, {"left door"}},
        {"newRonaldVent", 4, &EnemyManager::NewRonaldPos, {"vent"}},
        {"newGarryDoor", 5, &EnemyManager::NewGarryPos, {"left door", "main hall2"}},
    };
    return watches;
}

// Bob's hint: night 1, the first time he has crept down the wall.
constexpr const char* kBobHint = "bobCloser";

// Empty pieces are dropped: "a,,b" gives a and b, and an empty store gives an empty list.
std::vector<std::string> SeenList() {
    std::vector<std::string> seen;
    std::istringstream in(ht::PrefsStore::GetString(NightHints::kSeenKey));
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty()) seen.push_back(name);
    return seen;
}

}  // namespace

bool NightHints::Enabled() { return ht::PrefsStore::GetInt(kEnabledKey, 1) != 0; }

void NightHints::Enabled(bool on) { ht::PrefsStore::SetInt(kEnabledKey, on ? 1 : 0); }

bool NightHints::Seen(const std::string& hint) {
    const auto seen = SeenList();
    return std::find(seen.begin(), seen.end(), hint) != seen.end();
}

void NightHints::Start() {
    // Hidden before the switch is read, so the panel is also down on nights without hints.
    if (panel) panel->SetActive(false);
    // Story nights only, and only while the player wants them.
    on_ = Enabled() && Parameters::CurrentNight >= 1 && Parameters::CurrentNight <= 7;
}

void NightHints::Notice(const std::string& hint) {
    // Update calls this every frame while an enemy stands in a watched room, so a hint that is up,
    // queued or already seen must be turned away here. The stored list is read last, only when the
    // two checks in memory have not settled it.
    if (hint == shown_ || std::find(waiting_.begin(), waiting_.end(), hint) != waiting_.end() || Seen(hint)) return;
    waiting_.push_back(hint);
}

// Needs a non-empty queue; Update checks that before the call.
void NightHints::ShowNext() {
    shown_ = waiting_.front();
    waiting_.erase(waiting_.begin());
    left_ = kShownSeconds;
    // Remembered as soon as it is up: a night lost right after it does not show it again.
    std::string seen = ht::PrefsStore::GetString(kSeenKey);
    // With "newBertDoor" stored, showing "bobCloser" leaves "newBertDoor,bobCloser".
    ht::PrefsStore::SetString(kSeenKey, seen.empty() ? shown_ : seen + "," + shown_);
    if (words) words->text = ht::StringTables::GetLocalizedString("Hints", shown_);
    if (panel) panel->SetActive(true);
    ht::Trace::Emit("hint", {{"hint", shown_}, {"action", "show"}});
}

void NightHints::Update() {
    if (!on_) return;
    const LeveController* night = LeveController::Instance;
    if (!night || night->IsGameOver() || LeveController::NightIsOver()) {
        if (panel) panel->SetActive(false);
        return;
    }
    if (const EnemyManager* m = EnemyManager::Instance)
        for (const Watch& w : Watches()) {
            // An enemy's hint belongs to one night only: Bert at the left door on night 4 queues
            // nothing, since his entry says 3.
            if (w.night != Parameters::CurrentNight) continue;
            const std::string& at = (m->*w.position)();
            if (std::find(w.rooms.begin(), w.rooms.end(), at) != w.rooms.end()) Notice(w.hint);
        }
    if (Parameters::CurrentNight == 1 && BobController::Instance && BobController::Instance->Pose() >= 2)
        Notice(kBobHint);

    if (!shown_.empty()) {
        left_ -= ht::Time::deltaTime;
        // While time is left the queue waits; once it runs out, the next hint can go up in this
        // same frame.
        if (left_ > 0) return;
        ht::Trace::Emit("hint", {{"hint", shown_}, {"action", "hide"}});
        shown_.clear();
        if (panel) panel->SetActive(false);
    }
    if (!waiting_.empty()) ShowNext();
}

}  // namespace hollowtide
