/*
 * Shows a call's words in step with its sound. Start clears the line and reads the preference;
 * Update polls the phone's call time, loads the sentences the first time it is not negative, and
 * picks the one to show. Load joins the two static helpers: Sentences cuts the text, and Timed
 * gives the pieces their starts and ends. No timer runs here, so the words follow the phone's
 * time.
 */
#include "night/CallSubtitles.h"

#include <string>

#include <nlohmann/json.hpp>

#include "night/Phone.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Text.h"
#include "progress/Parameters.h"

namespace hollowtide {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Letters, not bytes: a Cyrillic sentence is as long to say as a Latin one of as many letters.
size_t Letters(const std::string& s) {
    size_t n = 0;
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx and are left out: a
    // two-byte Cyrillic letter adds 1, not 2. Spaces and punctuation count as well.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

bool CallSubtitles::Enabled() { return ht::PrefsStore::GetInt(kPrefKey, 1) != 0; }

void CallSubtitles::Enabled(bool on) { ht::PrefsStore::SetInt(kPrefKey, on ? 1 : 0); }

std::vector<std::string> CallSubtitles::Sentences(const std::string& text) {
    static const std::string kEllipsis = "\xE2\x80\xA6";
    std::vector<std::string> out;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        if (current.empty() && IsBlank(text[i])) continue;
        current += text[i];
        const bool ends = text[i] == '.' || text[i] == '!' || text[i] == '?' ||
                          (current.size() >= 3 && current.compare(current.size() - 3, 3, kEllipsis) == 0);
        // An end mark cuts only before a blank or at the end of the text, so "3.5" stays whole and
        // "Wait..." is cut after its last dot.
        if (ends && (i + 1 == text.size() || IsBlank(text[i + 1]))) {
            out.push_back(current);
            current.clear();
        }
    }
    while (!current.empty() && IsBlank(current.back())) current.pop_back();
    if (!current.empty()) out.push_back(current);
    return out;
}

std::vector<CallSubtitles::Line> CallSubtitles::Timed(const std::vector<std::string>& sentences,
                                                      const std::string& timing, double length) {
    std::vector<Line> lines;
    // With exceptions off, empty or damaged text gives a discarded value instead of throwing, and
    // the spread by letters below takes over.
    const auto json = nlohmann::json::parse(timing, nullptr, false);
    if (!json.is_discarded() && json.is_object() && json.contains("lines") && json["lines"].is_array() &&
        json["lines"].size() == sentences.size()) {
        for (size_t i = 0; i < sentences.size(); ++i) {
            const auto& pair = json["lines"][i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number()) {
                // One malformed pair drops the pairs already taken, so recorded and estimated
                // times are not mixed in one call.
                lines.clear();
                break;
            }
            lines.push_back({pair[0].get<double>(), pair[1].get<double>(), sentences[i]});
        }
        if (!lines.empty()) return lines;
    }
    size_t total = 0;
    for (const auto& s : sentences) total += Letters(s);
    double at = 0;
    for (const auto& s : sentences) {
        // Sentences of 10 and 30 letters in an 8 second call get 0 to 2 and 2 to 8. With a length
        // of 0 they all start at 0, and Update shows the last.
        const double share = total ? length * static_cast<double>(Letters(s)) / static_cast<double>(total) : 0;
        lines.push_back({at, at + share, s});
        at += share;
    }
    return lines;
}

void CallSubtitles::Start() {
    // Called directly because shown_ already starts at -1: Update would see no change and would
    // not hide the line.
    Show(-1);
    enabled_ = Enabled();
}

void CallSubtitles::Load() {
    // Set before the early return, so a night without a call text is not tried again on the next
    // frames.
    loaded_ = true;
    const int night = Parameters::CurrentNight;
    if (night < 1 || night > 7 || !phone) return;
    const std::string text = ht::StringTables::GetLocalizedString("Calls", "night" + std::to_string(night));
    const std::string call =
        "Audio/Calls/" + ht::StringTables::GetLocalizedString("MainMenu", "langCode") + "/" + std::to_string(night);
    const std::string timesFile = ht::Assets::Resolve(call, {".json"});
    const std::string times = timesFile.empty() ? "" : ht::Assets::ReadFile(timesFile).value_or("");
    const auto sentences = Sentences(text);
    const double length = phone->callClip ? phone->callClip->length() : 0;
    lines_ = Timed(sentences, times, length);
    if (!times.empty() && !lines_.empty() && lines_.back().end > length + 0.5)
        ht::Log::Warning("The times of '%s' run past its recording", call.c_str());
}

void CallSubtitles::Update() {
    if (!enabled_) return;
    const double heard = phone ? phone->CallTime() : -1;
    // The words are read once the call is on the line, when the phone knows its recording.
    if (heard >= 0 && !loaded_) Load();
    int index = -1;
    // The scan stops at the first sentence that begins later, so starts must ascend. With starts
    // 0, 2 and 5, a time of 3 gives index 1.
    if (heard >= 0)
        for (size_t i = 0; i < lines_.size() && lines_[i].start <= heard; ++i) index = static_cast<int>(i);
    // A sentence stays up through the pause after it, until the next one begins.
    if (index != shown_) Show(index);
}

void CallSubtitles::Show(int index) {
    shown_ = index;
    if (words) words->text = index >= 0 ? lines_[index].words : "";
    if (line) line->SetActive(index >= 0);
}

}  // namespace hollowtide
