/*
 * Turns game events into named property maps and passes them to the analytics sink. Each operation
 * fills a fresh map from its arguments, adds the night or difficulty from the shared progress
 * where the event carries them, and moves the map into Send. Nothing is stored between calls, so
 * the progress values are those at the moment of the call, and an event must be reported before
 * they change.
 */
#include "services/Analytics.h"

#include "progress/Parameters.h"
#include "platform/core/FailureInfo.h"
#include "platform/sdk/AnalyticsSink.h"

namespace hollowtide {

using Properties = ht::AnalyticsSink::Properties;

namespace {

// Integers go to the service as numbers, never as text.
double Number(int value) { return static_cast<double>(value); }

// Reads the difficulty anew on each call and reports its name, not its number.
std::string DifficultyName() { return Parameters::DifficultyName(Parameters::Difficulty()); }

void Send(const char* name, Properties properties) { ht::AnalyticsSink::Track(name, properties); }

// The night being played and its difficulty, the pair most night events carry.
void SendNightAndDifficulty(const char* name) {
    // The map is made an object up front, so it has that type before any key is added.
    Properties p = Properties::object();
    p["night"] = Number(Parameters::CurrentNight);
    p["difficult"] = DifficultyName();
    Send(name, std::move(p));
}

}  // namespace

void Analytics::StartNight(int night) {
    Properties p = Properties::object();
    // The key is spelled "Night" here and in Share but "night" in the other events that carry it;
    // the spelling is part of the data sent, so changing it would split the reports.
    p["Night"] = Number(night);
    p["difficult"] = DifficultyName();
    Send("Start Night", std::move(p));
}

void Analytics::Share(int night) {
    Properties p = Properties::object();
    p["Night"] = Number(night);
    Send("Share", std::move(p));
}

void Analytics::Rate(int stars, bool sent) {
    Properties p = Properties::object();
    p["stars"] = Number(stars);
    p["sent"] = sent;
    Send("Rate", std::move(p));
}

void Analytics::Ghost(bool appear) {
    Properties p = Properties::object();
    p["appear"] = appear;
    Send("Ghost", std::move(p));
}

// The night comes from the progress but the hour from the caller.
void Analytics::Attack(const std::string& enemy, int hour) {
    Properties p = Properties::object();
    p["enemy"] = enemy;
    p["night"] = Number(Parameters::CurrentNight);
    p["time"] = Number(hour);
    p["difficult"] = DifficultyName();
    Send("Attack", std::move(p));
}

void Analytics::Win() { SendNightAndDifficulty("Win"); }

void Analytics::endlessNight(int hour) {
    Properties p = Properties::object();
    p["hour"] = Number(hour);
    p["difficult"] = DifficultyName();
    Send("Endless Night", std::move(p));
}

// Goes to the sink directly, because Send always passes a property map and this event has none.
void Analytics::GiftOpen() { ht::AnalyticsSink::Track("GiftOpen"); }

void Analytics::CallOff() {
    Properties p = Properties::object();
    p["night"] = Number(Parameters::CurrentNight);
    Send("CallOff", std::move(p));
}

void Analytics::Language(const std::string& DeviceLanguage, const std::string& SeletedLanguage) {
    Properties p = Properties::object();
    p["DeviceLanguage"] = DeviceLanguage;
    p["SeletedLanguage"] = SeletedLanguage;
    Send("Language", std::move(p));
}

void Analytics::onFlashlightChargeIsOver() { SendNightAndDifficulty("FlashlightChargeIsOver"); }

void Analytics::GPS(const std::string& message) {
    Properties p = Properties::object();
    p["message"] = message;
    Send("GPS", std::move(p));
}

// The other overload ends here too, so both kinds of report share one event name and one set of
// five keys.
void Analytics::Exception(const std::string& message, const std::string& Source, const std::string& StackTrace,
                          const std::string& InnerException, const std::string& ToString) {
    Properties p = Properties::object();
    p["message"] = message;
    p["Source"] = Source;
    p["StackTrace"] = StackTrace;
    p["InnerException"] = InnerException;
    p["ToString"] = ToString;
    Send("Exception", std::move(p));
}

void Analytics::Exception(const std::exception& failure, const std::string& Source) {
    // The stack is the one that caught the failure, from the reporting frame outwards.
    const std::string stack = ht::StackFrames();
    // The stack goes out twice, as StackTrace and at the end of ToString, while InnerException
    // stays empty. A std::invalid_argument saying "bad row" gives a ToString of
    // "std::invalid_argument: bad row", a line break and then the frames.
    Exception(failure.what(), Source, stack, "", FullText(failure) + "\n" + stack);
}

std::string Analytics::FullText(const std::exception& failure) {
    // The text comes from the failure's kind and message alone; the caller above appends the stack
    // itself.
    return ht::ExceptionTypeName(failure) + ": " + failure.what();
}

void Analytics::AnimatronicsLabError(const std::string& message, const std::string& Source) {
    Properties p = Properties::object();
    p["message"] = message;
    p["Source"] = Source;
    Send("AnimatronicsLabError", std::move(p));
}

}  // namespace hollowtide
