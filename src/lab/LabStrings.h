// The lab's texts: every one the player reads comes from the table "CreativeAnimatronicsLab".
#pragma once

#include <string>

#include "platform/services/StringTables.h"

namespace hollowtide {

inline constexpr const char* kLabTable = "CreativeAnimatronicsLab";

/// The entry `key` of the lab's table in the selected locale.
inline std::string LabText(const std::string& key) { return ht::StringTables::GetLocalizedString(kLabTable, key); }

}  // namespace hollowtide
