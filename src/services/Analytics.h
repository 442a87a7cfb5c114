// What players do and what goes wrong, reported to the analytics service: one static operation per kind of event.
// Each builds its property map (keys in the order listed, integers sent as numbers) from its arguments and from the
// progress of the moment (the difficulty, the night code) and hands it to the sink at once. What only the night
// knows, such as the clock's hour, the caller passes in.
#pragma once

#include <exception>
#include <string>

namespace hollowtide {

class Analytics {
public:
    /// "Start Night": "Night", "difficult".
    static void StartNight(int night);
    /// "Share": "Night".
    static void Share(int night);
    /// "Rate": "stars", "sent".
    static void Rate(int stars, bool sent);
    /// "Ghost": "appear".
    static void Ghost(bool appear);
    /// "Attack": "enemy", "night", "time" (the clock's hour), "difficult".
    static void Attack(const std::string& enemy, int hour);
    /// "Win": "night", "difficult".
    static void Win();
    /// "Endless Night": "hour", "difficult".
    static void endlessNight(int hour);
    /// "GiftOpen", without a property map.
    static void GiftOpen();
    /// "CallOff": "night".
    static void CallOff();
    /// "Language": "DeviceLanguage", "SeletedLanguage".
    static void Language(const std::string& DeviceLanguage, const std::string& SeletedLanguage);
    /// "FlashlightChargeIsOver": "night", "difficult".
    static void onFlashlightChargeIsOver();
    /// "GPS": "message" (the game services' diagnostic lines).
    static void GPS(const std::string& message);
    /// "Exception": "message", "Source", "StackTrace", "InnerException", "ToString".
    static void Exception(const std::string& message, const std::string& Source, const std::string& StackTrace,
                          const std::string& InnerException, const std::string& ToString);
    /// "Exception" for a failure the game caught in `Source`: its message, and its kind and message as its full text.
    /// Our failures carry no stack trace and no inner cause: those two are empty.
    static void Exception(const std::exception& failure, const std::string& Source);
    /// A caught failure printed whole: its kind and its message ("std::invalid_argument: ...").
    static std::string FullText(const std::exception& failure);
    /// "AnimatronicsLabError": "message", "Source".
    static void AnimatronicsLabError(const std::string& message, const std::string& Source);
};

}  // namespace hollowtide
