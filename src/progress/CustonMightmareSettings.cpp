/*
 * Maps each setting to a key in PrefsStore and converts it on the way in and out. The named enemy
 * properties forward to Difficult and Active, which build their key from the roster's stem, so
 * both routes reach the same entry. The switches share one integer form, and the night's
 * difficulty is kept as a name.
 */
#include "progress/CustonMightmareSettings.h"

#include <string>

#include "platform/services/PrefsStore.h"

namespace hollowtide {

using ht::PrefsStore;

namespace {

constexpr float kDefaultEnemyDifficulty = 5;

// A missing key reads as 1, hence on; a stored 0 or 2 reads as off.
bool ReadSwitch(const std::string& key) { return PrefsStore::GetInt(key, 1) == 1; }
void WriteSwitch(const std::string& key, bool value) { PrefsStore::SetInt(key, value ? 1 : 0); }

// The roster names each enemy's keys: "BertDifficult", "BertActive".
std::string DifficultKey(EnemyId id) { return std::string(Enemy(id).key) + "Difficult"; }
// EnemyId::NewGarry gives "NewGarryActive". Changing a stem in the roster would leave settings
// already stored under the old key unread.
std::string ActiveKey(EnemyId id) { return std::string(Enemy(id).key) + "Active"; }

}  // namespace

// Neither this nor the writer clamps the value, so keeping it in range is up to the caller. With
// the default 5, the divisor ln(d + 1) is about 1.79.
float CustonMightmareSettings::Difficult(EnemyId id) {
    return PrefsStore::GetFloat(DifficultKey(id), kDefaultEnemyDifficulty);
}
void CustonMightmareSettings::Difficult(EnemyId id, float value) { PrefsStore::SetFloat(DifficultKey(id), value); }
bool CustonMightmareSettings::Active(EnemyId id) { return ReadSwitch(ActiveKey(id)); }
void CustonMightmareSettings::Active(EnemyId id, bool value) { WriteSwitch(ActiveKey(id), value); }

// After BertDifficult(7), Difficult(EnemyId::Bert) reads the same key, "BertDifficult". The
// argument alone tells writing from reading.
float CustonMightmareSettings::BertDifficult() { return Difficult(EnemyId::Bert); }
void CustonMightmareSettings::BertDifficult(float value) { Difficult(EnemyId::Bert, value); }
float CustonMightmareSettings::RonaldDifficult() { return Difficult(EnemyId::Ronald); }
void CustonMightmareSettings::RonaldDifficult(float value) { Difficult(EnemyId::Ronald, value); }
float CustonMightmareSettings::BobDifficult() { return Difficult(EnemyId::Bob); }
void CustonMightmareSettings::BobDifficult(float value) { Difficult(EnemyId::Bob, value); }
float CustonMightmareSettings::EduardDifficult() { return Difficult(EnemyId::Eduard); }
void CustonMightmareSettings::EduardDifficult(float value) { Difficult(EnemyId::Eduard, value); }
float CustonMightmareSettings::NewBertDifficult() { return Difficult(EnemyId::NewBert); }
void CustonMightmareSettings::NewBertDifficult(float value) { Difficult(EnemyId::NewBert, value); }
float CustonMightmareSettings::NewRonaldDifficult() { return Difficult(EnemyId::NewRonald); }
void CustonMightmareSettings::NewRonaldDifficult(float value) { Difficult(EnemyId::NewRonald, value); }
float CustonMightmareSettings::NewGarryDifficult() { return Difficult(EnemyId::NewGarry); }
void CustonMightmareSettings::NewGarryDifficult(float value) { Difficult(EnemyId::NewGarry, value); }

// These share the switch form: BertActive(false) stores 0 under "BertActive".
bool CustonMightmareSettings::BertActive() { return Active(EnemyId::Bert); }
void CustonMightmareSettings::BertActive(bool value) { Active(EnemyId::Bert, value); }
bool CustonMightmareSettings::RonaldActive() { return Active(EnemyId::Ronald); }
void CustonMightmareSettings::RonaldActive(bool value) { Active(EnemyId::Ronald, value); }
bool CustonMightmareSettings::BobActive() { return Active(EnemyId::Bob); }
void CustonMightmareSettings::BobActive(bool value) { Active(EnemyId::Bob, value); }
bool CustonMightmareSettings::EduardActive() { return Active(EnemyId::Eduard); }
void CustonMightmareSettings::EduardActive(bool value) { Active(EnemyId::Eduard, value); }
bool CustonMightmareSettings::NewBertActive() { return Active(EnemyId::NewBert); }
void CustonMightmareSettings::NewBertActive(bool value) { Active(EnemyId::NewBert, value); }
bool CustonMightmareSettings::NewRonaldActive() { return Active(EnemyId::NewRonald); }
void CustonMightmareSettings::NewRonaldActive(bool value) { Active(EnemyId::NewRonald, value); }
bool CustonMightmareSettings::NewGarryActive() { return Active(EnemyId::NewGarry); }
void CustonMightmareSettings::NewGarryActive(bool value) { Active(EnemyId::NewGarry, value); }

// The key is spelled out here and must be the same in both functions; the switch form makes a
// missing one read as endless.
bool CustonMightmareSettings::EndlessNightmare() { return ReadSwitch("EndlessNightmare"); }
void CustonMightmareSettings::EndlessNightmare(bool value) { WriteSwitch("EndlessNightmare", value); }

Parameters::DifficultyLevel CustonMightmareSettings::CustomDifficulty() {
    // Never chosen: the Custom Nightmare plays at the story difficulty of this moment.
    if (!PrefsStore::HasKey("CustomDifficulty")) return Parameters::Difficulty();
    // Text that is stored but unknown takes this path and gives Easy, not the story difficulty.
    return Parameters::DifficultyOrEasy(PrefsStore::GetString("CustomDifficulty"));
}

// From the first write on the key exists, so later changes of the story difficulty no longer show
// through. Renaming a level would make names stored earlier read as Easy.
void CustonMightmareSettings::CustomDifficulty(Parameters::DifficultyLevel value) {
    PrefsStore::SetString("CustomDifficulty", Parameters::DifficultyName(value));
}

}  // namespace hollowtide
