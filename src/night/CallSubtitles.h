// The words of the phone call on screen while it plays: the night's text of the table "Calls", in the player's
// language, one sentence at a time, timed by the sentences' places in the recording (the times file written
// beside each call). The preference "CallSubtitles" (1 by default) switches them off with 0.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ht {
class GameObject;
class Text;
}  // namespace ht

namespace hollowtide {

class Phone;

class CallSubtitles : public ht::Component {
public:
    static constexpr const char* kPrefKey = "CallSubtitles";

    struct Line {
        double start = 0, end = 0;  // seconds into the call
        std::string words;
    };

    // Set by the scene.
    Phone* phone = nullptr;
    ht::GameObject* line = nullptr;  // shown while a sentence is up
    ht::Text* words = nullptr;

    /// Subtitles are on unless the player switched them off.
    static bool Enabled();
    static void Enabled(bool on);
    /// A call's text cut into its sentences: each ends at ".", "!", "?" or an ellipsis followed by blanks.
    static std::vector<std::string> Sentences(const std::string& text);
    /// The sentences with their times: from `timing` ({"lines": [[start, end], ...]}) when it has one pair for
    /// each; otherwise (no file, a damaged one, a text changed since it was spoken) spread over `length` seconds
    /// by their lengths, so that the words still go by with the voice.
    static std::vector<Line> Timed(const std::vector<std::string>& sentences, const std::string& timing,
                                   double length);

    const std::vector<Line>& lines() const { return lines_; }

    void Start() override;
    void Update() override;

private:
    void Load();
    void Show(int index);

    std::vector<Line> lines_;
    int shown_ = -1;
    bool enabled_ = true;
    bool loaded_ = false;
};

}  // namespace hollowtide
