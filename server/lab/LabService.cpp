/*
 * Turns each request into a reply text: arguments are checked first, then the store is asked, and
 * its result is mapped to a JSON status and message. Calls that change what the lists show finish
 * with Changed(). The lists are not read from the store each time but served from a shared
 * Snapshot, which CurrentSnapshot() replaces through Refresh() when the revision or the store's
 * change mark has moved on. A snapshot's entries carry their JSON ready made, and its two full
 * list texts are built on first use, so many clients share one piece of work.
 */
#include "LabService.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>
#include <nlohmann/json.hpp>

#include "DeviceTag.h"
#include "JsonWriter.h"
#include "TextRules.h"

namespace ht::lab {

namespace {

using Json = nlohmann::ordered_json;

// Sent with both statuses: as an error for a single record that does not exist, and as ok for a
// list that has nothing to show.
constexpr std::string_view kNotFound = "Not found";

// Compact output. The replace handler puts a replacement character where a string holds invalid
// UTF-8; the default handler would throw instead and lose the whole reply.
std::string Write(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string Reply(std::string_view status, std::string_view message) {
    return Write(Json{{"status", status}, {"message", message}});
}
std::string Error(std::string_view message) { return Reply("error", message); }
std::string Ok(std::string_view message) { return Reply("ok", message); }

// Why a device identifier is refused, or nothing when it is usable.
std::optional<std::string> DeviceProblem(std::string_view deviceId) {
    if (deviceId.empty()) return "Missing deviceId";
    if (!IsValidDeviceId(deviceId)) return "Invalid deviceId";
    return std::nullopt;
}

// Builds the message from one lower-case subject: "reason" gives "Enter reason" when missing and
// "Reason is too long (at most 500 characters)" for a limit of 500. Nothing is returned when there
// is no problem, so callers can test the result directly.
std::optional<std::string> TextProblemMessage(TextProblem problem, std::string_view what, std::size_t maxLength) {
    std::string subject(what);
    std::string sentence = subject;  // the subject opening a sentence
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    if (!sentence.empty()) sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    switch (problem) {
        case TextProblem::None: return std::nullopt;
        case TextProblem::Missing: return "Enter " + subject;
        case TextProblem::InvalidUtf8: return sentence + " is not valid text";
        case TextProblem::TooLong:
            return sentence + " is too long (at most " + std::to_string(maxLength) + " characters)";
        case TextProblem::ControlCharacter: return sentence + " contains control characters";
    }
    return std::nullopt;
}

// The bytes decide what a picture is; a declared type, when there is one, must at least not claim it is
// something else (a file sent as text is refused whatever it holds).
bool DeclaredAsPicture(std::string_view type) {
    return type.empty() || type.starts_with("image/") || type == "application/octet-stream";
}

bool IsLanguage(std::string_view language) {
    return std::find(std::begin(kLanguages), std::end(kLanguages), language) != std::end(kLanguages);
}

// The default order of the card list: newest first, the higher id first among equal times.
bool NewestFirst(const AnimatronicRecord* a, const AnimatronicRecord* b) {
    return a->createdAt != b->createdAt ? a->createdAt > b->createdAt : a->id > b->id;
}

// Shared by CheckLike and Like, so that a client reads the state in the same form whether it asked
// or changed it.
std::string LikeReply(const LikeState& state) {
    return Write(Json{{"status", "ok"}, {"message", ""}, {"liked", state.liked}, {"likes", state.likes}});
}

}  // namespace

// addressLimit_ reads the member settings_, not the parameter, which has been moved from by then.
// Members are initialised in the order the class declares them, so settings_ must stay declared
// before addressLimit_.
LabService::LabService(LabStore& store, PictureStore& pictures, LabSettings settings, std::string deviceSalt,
                       NowFunction now)
    : store_(store),
      pictures_(pictures),
      settings_(std::move(settings)),
      deviceSalt_(std::move(deviceSalt)),
      now_(std::move(now)),
      addressLimit_(settings_.creationsPerAddressPerHour, std::chrono::hours(1)) {}

// With the snapshot gone, the next list request calls Refresh without a previous one and rebuilds
// every entry. An ordinary refresh would carry unchanged entries over with the old address in
// their text.
void LabService::SetPublicUrl(std::string publicUrl) {
    std::lock_guard lock(snapshotMutex_);
    settings_.publicUrl = std::move(publicUrl);
    snapshot_.reset();  // the lists carry picture addresses
}

std::string LabService::ImageUrl(const std::string& fileName) const {
    return settings_.publicUrl + "images/" + fileName;
}

std::string LabService::DeviceTagOf(std::string_view deviceId) const { return DeviceTag(deviceSalt_, deviceId); }

// One call serves both a new user and a rename; the store decides which it was from the device
// identifier and the name, and its answer selects the message.
std::string LabService::CreateUser(std::string_view username, std::string_view deviceId) {
    if (auto problem = DeviceProblem(deviceId)) return Error(*problem);
    UsernameRules rules{settings_.usernameMinLength, settings_.usernameMaxLength, settings_.usernameExtraCharacters};
    if (auto problem = CheckUsername(username, rules)) return Error(*problem);
    switch (store_.SaveUser(std::string(deviceId), std::string(username), UsernameKey(username),
                            FormatTime(now_()))) {
        // A taken name leaves the lists as they were, so Changed() is skipped. The other two
        // results call it, a rename because the list records carry the creator's name.
        case SaveUserResult::NameTaken: return Error("This user name is taken");
        case SaveUserResult::Created: Changed(); return Ok("User created");
        case SaveUserResult::Renamed: Changed(); return Ok("User renamed");
    }
    return Error("Unknown error");
}

// An unknown device is a normal answer here, ok with is_exist false and an empty name, whereas
// UserInfo answers an unknown id with an error.
std::string LabService::CheckUser(std::string_view deviceId) {
    if (auto problem = DeviceProblem(deviceId)) return Error(*problem);
    std::optional<UserRecord> user = store_.FindUserByDevice(std::string(deviceId));
    return Write(Json{{"status", "ok"},
                      {"message", ""},
                      {"is_exist", user.has_value()},
                      {"username", user ? user->username : std::string()}});
}

std::string LabService::UserInfo(std::string_view userId) {
    std::optional<int64_t> id = ParseId(userId);
    if (!id) return Error("Invalid userId");
    std::optional<UserRecord> user = store_.FindUser(*id);
    if (!user) return Error("User not found");
    return Write(Json{{"status", "ok"}, {"message", ""}, {"is_exist", true}, {"username", user->username}});
}

std::string LabService::CreateAnimatronic(const AnimatronicUpload& upload) {
    // The cheap checks first; the picture is decoded only for a request that can succeed.
    if (auto problem = DeviceProblem(upload.deviceId)) return Error(*problem);
    if (auto problem = TextProblemMessage(CheckText(upload.name, settings_.nameMaxLength, true, false),
                                          "animatronic name", settings_.nameMaxLength)) {
        return Error(*problem);
    }
    if (auto problem =
            TextProblemMessage(CheckText(upload.description, settings_.descriptionMaxLength, true, true),
                               "animatronic description", settings_.descriptionMaxLength)) {
        return Error(*problem);
    }
    if (!IsLanguage(upload.language)) return Error("Unknown language");
    if (upload.picture == nullptr || upload.picture->empty()) return Error("Select an image");
    if (!DeclaredAsPicture(upload.pictureType)) return Error("Image must be a JPEG or PNG picture");
    std::string deviceId(upload.deviceId);
    if (!store_.FindUserByDevice(deviceId)) return Error("Choose a user name first");
    TimePoint now = now_();
    // The start of the hour is computed once and handed to both the early count and the final
    // insert, so that both judge the same window.
    std::string hourAgo = FormatTime(now - std::chrono::hours(1));
    // This early count only spares work. Two requests of one device can both pass it before either
    // is stored, which is why the store is given the same limit again when the record is created.
    if (store_.CountCreationsSince(deviceId, hourAgo) >= settings_.creationsPerHour) {
        return Error("Too many animatronics created in the last hour, try again later");
    }
    // Counted before the picture is decoded: a refused picture costs the server as much as an accepted one.
    if (!addressLimit_.TryTake(upload.address, now)) {
        return Error("Too many animatronics sent from your network in the last hour, try again later");
    }

    // Prepare answers with either a PictureError or a PreparedPicture. The error is tested first,
    // because std::get for the picture would throw on it.
    auto prepared = pictures_.Prepare(*upload.picture);
    if (auto* error = std::get_if<PictureError>(&prepared)) return Error(error->message);
    PreparedPicture& picture = std::get<PreparedPicture>(prepared);
    NewAnimatronic animatronic{
        std::string(upload.name), std::string(upload.description), picture.name, std::string(upload.language), {}};
    // The picture is on the disk for good before the row that names it commits; a failed commit takes the
    // picture away again. A store that keeps the pictures commits both at once.
    bool inFolder = !store_.KeepsPictures();
    if (inFolder) {
        pictures_.Write(picture);
    } else {
        // When the store keeps the pictures, the bytes travel with the record and nothing is
        // written to the folder, so there is nothing to remove on failure either.
        animatronic.imageBytes = picture.bytes;
    }
    CreatedAnimatronic created;
    try {
        created = store_.CreateAnimatronic(deviceId, animatronic, FormatTime(now), hourAgo, settings_.creationsPerHour);
    } catch (...) {
        if (inFolder) pictures_.Remove(picture.name);
        throw;
    }
    // A refusal by the store comes back as a result, not an exception, so the catch above does not
    // see it. Without this line a NoUser or RateLimited answer would leave a picture that no
    // record names.
    if (created.result != CreateResult::Created && inFolder) pictures_.Remove(picture.name);
    switch (created.result) {
        case CreateResult::Created: Changed(); return Ok("Animatronic created");
        case CreateResult::NoUser: return Error("Choose a user name first");
        case CreateResult::RateLimited: return Error("Too many animatronics created in the last hour, try again later");
    }
    return Error("Unknown error");
}

std::string LabService::AnimatronicData(std::string_view animatronicId) {
    std::optional<int64_t> id = ParseId(animatronicId);
    if (!id) return Error("Invalid animatronicId");
    std::optional<AnimatronicRecord> record = store_.FindAnimatronic(*id);
    if (!record) return Error(kNotFound);
    // The creator's device identifier would let anyone act as the creator: a salted hash stands in for it.
    return Write(Json{{"status", "ok"},
                      {"message", ""},
                      {"id", record->id},
                      {"name", record->name},
                      {"description", record->description},
                      {"image", ImageUrl(record->image)},
                      {"language", record->language},
                      {"likes", record->likes},
                      {"created_at", record->createdAt},
                      {"creatorDeviceId", DeviceTag(deviceSalt_, record->creatorDeviceId, 16)},
                      {"creatorUsername", record->creatorUsername}});
}

// Reads the state without changing it, so unlike Like it needs neither a time nor a call to
// Changed().
std::string LabService::CheckLike(std::string_view deviceId, std::string_view animatronicId) {
    if (auto problem = DeviceProblem(deviceId)) return Error(*problem);
    std::optional<int64_t> id = ParseId(animatronicId);
    if (!id) return Error("Invalid animatronicId");
    std::optional<LikeState> state = store_.CheckLike(std::string(deviceId), *id);
    return state ? LikeReply(*state) : Error(kNotFound);
}

std::string LabService::Like(std::string_view deviceId, std::string_view animatronicId) {
    if (auto problem = DeviceProblem(deviceId)) return Error(*problem);
    std::optional<int64_t> id = ParseId(animatronicId);
    if (!id) return Error("Invalid animatronicId");
    std::optional<LikeState> state = store_.ToggleLike(std::string(deviceId), *id, FormatTime(now_()));
    // An empty state means that there was no such animatronic and nothing was changed, so the
    // function returns before Changed().
    if (!state) return Error(kNotFound);
    Changed();
    return LikeReply(*state);
}

std::string LabService::Report(std::string_view deviceId, std::string_view animatronicId, std::string_view reason) {
    if (auto problem = DeviceProblem(deviceId)) return Error(*problem);
    std::optional<int64_t> id = ParseId(animatronicId);
    if (!id) return Error("Invalid animatronicId");
    if (auto problem = TextProblemMessage(CheckText(reason, settings_.reasonMaxLength, false, true), "reason",
                                          settings_.reasonMaxLength)) {
        return Error(*problem);
    }
    // Only a new report calls Changed(). A repeated one is still answered ok, so a client that
    // sends its report twice sees no failure.
    switch (store_.Report(std::string(deviceId), *id, std::string(reason), FormatTime(now_()))) {
        case ReportResult::NotFound: return Error(kNotFound);
        case ReportResult::AlreadyReported: return Ok("You have already reported this animatronic");
        case ReportResult::Reported: Changed(); return Ok("Thank you, the report was sent");
    }
    return Error("Unknown error");
}

namespace {

// The incremental list's JSON array of the entries' objects.
template <typename Iterator>
std::string InfoList(Iterator first, Iterator last) {
    // Joins texts that MakeEntry has already written, so no record is serialised again; an empty
    // range gives "[]".
    std::string body = "[";
    for (auto it = first; it != last; ++it) {
        if (it != first) body += ',';
        body += (*it)->infoJson;
    }
    body += ']';
    return body;
}

// Where the records changed at or after the client's time less the margin begin; nothing for a bad time.
std::optional<std::string> ListCutoff(std::string_view lastUpdatedTime, std::chrono::seconds margin) {
    // The margin widens the answer backwards: with 60 seconds, a client time of 12:00:00 asks for
    // changes from 11:59:00 on, so a client may receive records it already has. The result is
    // never earlier than EarliestTime().
    std::optional<TimePoint> since = ParseTime(lastUpdatedTime);
    if (!since) return std::nullopt;
    return FormatTime(std::max(*since - margin, EarliestTime()));
}

}  // namespace

// Copies the text for callers that need a string of their own; IncrementalList hands out the
// shared one without copying.
std::string LabService::LastAnimatronicsList(std::string_view lastUpdatedTime) {
    return *IncrementalList(lastUpdatedTime);
}

std::shared_ptr<const std::string> LabService::IncrementalList(std::string_view lastUpdatedTime) {
    auto text = [](std::string reply) { return std::make_shared<const std::string>(std::move(reply)); };
    if (lastUpdatedTime.empty()) return text(Error("Missing lastUpdatedTime"));
    std::optional<std::string> from = ListCutoff(lastUpdatedTime, settings_.listMargin);
    if (!from) return text(Error("Invalid lastUpdatedTime"));

    // One snapshot for the whole answer: on a shared store, looking costs a round trip to the database.
    std::shared_ptr<Snapshot> snapshot = CurrentSnapshot();
    const auto& entries = snapshot->entries;
    // The entries are sorted by updatedAt, so if the first is not older than the cutoff, none is.
    // With changes at 10:00 and 10:05, a cutoff of 09:59 takes this path, while 10:02 goes on to
    // the search below and finds the second.
    if (!entries.empty() && entries.front()->record.updatedAt >= *from) {
        // Everything: the same text for every client until the next write.
        std::call_once(snapshot->wholeListOnce, [&] {
            // Several threads may hold this snapshot at once; call_once lets one of them build the
            // text while the others wait for it.
            snapshot->wholeListJson = text(InfoList(entries.begin(), entries.end()));
        });
        return snapshot->wholeListJson;
    }
    // Times are compared as text, so this search and the sort in Refresh both depend on a time
    // format whose text order is its time order.
    auto first = std::lower_bound(entries.begin(), entries.end(), *from, [](const auto& entry, const std::string& t) {
        return entry->record.updatedAt < t;
    });
    // Also reached with an empty snapshot. A client that is up to date gets an ok status object
    // here and not an empty array.
    if (first == entries.end()) return text(Ok(kNotFound));
    return text(InfoList(first, entries.end()));
}

bool LabService::IsPictureHidden(std::string_view fileName) {
    std::shared_ptr<Snapshot> snapshot = CurrentSnapshot();
    // hiddenImages stays null until some record has been hidden, hence the test before the lookup.
    return snapshot->hiddenImages && snapshot->hiddenImages->contains(std::string(fileName));
}

// Filters and sorts pointers into the snapshot's entries, so the local shared pointer must live
// until the reply is built. The value matters only with the language filter; an unknown filter or
// sort is an error, while a language without records gives ok.
std::string LabService::AnimatronicsList(std::string_view filter, std::string_view value, std::string_view sort) {
    std::shared_ptr<Snapshot> snapshot = CurrentSnapshot();
    bool byLanguage = filter == "language";
    if (!filter.empty() && !byLanguage) return Error("Unknown filter");
    if (!sort.empty() && sort != "Default" && sort != "Likes" && sort != "Date") return Error("Unknown sort");
    // The unfiltered default order is the same for every client and comes from the text cached in
    // the snapshot; other combinations are sorted for each request.
    if (!byLanguage && (sort.empty() || sort == "Default")) {
        return snapshot->entries.empty() ? Ok(kNotFound) : NewestCards(*snapshot);
    }
    std::vector<const AnimatronicRecord*> records;
    for (const auto& entry : snapshot->entries) {
        if (!byLanguage || entry->record.language == value) records.push_back(&entry->record);
    }
    if (sort == "Likes") {
        std::sort(records.begin(), records.end(), [](auto* a, auto* b) {
            return a->likes != b->likes ? a->likes > b->likes : NewestFirst(a, b);
        });
    } else if (sort == "Date") {
        // The swapped arguments reverse the default order completely: oldest first, and the lower
        // id first among equal times.
        std::sort(records.begin(), records.end(), [](auto* a, auto* b) { return NewestFirst(b, a); });
    } else {
        std::sort(records.begin(), records.end(), NewestFirst);
    }
    return records.empty() ? Ok(kNotFound) : CardsJson(std::move(records));
}

// Writes the records in the order given, so the caller has to sort them. The id goes out as text
// here but as a number in MakeEntry, and clients see that difference.
std::string LabService::CardsJson(std::vector<const AnimatronicRecord*> records) const {
    std::string cards = "[";
    for (const AnimatronicRecord* record : records) {
        // A size of 1 means that only the opening bracket is there, so the first card gets no
        // comma.
        if (cards.size() > 1) cards += ',';
        JsonObjectWriter(cards)
            .Field("id", std::to_string(record->id))
            .Field("creatorUsername", record->creatorUsername)
            .Field("likes", record->likes)
            .Field("name", record->name)
            .Field("image", ImageUrl(record->image))
            .Close();
    }
    cards += ']';
    return cards;
}

std::shared_ptr<LabService::Snapshot> LabService::CurrentSnapshot() {
    // A store other processes write to is asked on every list: behind a load balancer a player's next
    // request may reach another process, and must still show what the last one wrote.
    std::optional<std::string> mark = store_.ChangeMark();
    // The lock is held through the refresh, so one thread does the work and the others then find
    // the new snapshot.
    std::lock_guard lock(snapshotMutex_);
    // Read before the store is queried: a revision raised during the refresh differs from the one
    // stored in the snapshot, so the next call refreshes again and does not miss that write.
    uint64_t revision = revision_.load(std::memory_order_acquire);
    // A store without a change mark is judged by the local revision alone.
    if (!snapshot_ || snapshot_->revision != revision || (mark && *mark != snapshot_->mark)) {
        snapshot_ = Refresh(snapshot_.get(), revision);
    }
    return snapshot_;
}

// Builds a new snapshot beside the old one, which threads may still be reading. With entries 1, 2
// and 3, a change that hides 2 and adds 4 gives 1, 3 and 4.
std::shared_ptr<LabService::Snapshot> LabService::Refresh(const Snapshot* previous, uint64_t revision) {
    auto next = std::make_shared<Snapshot>();
    next->revision = revision;
    // Position 0 asks for everything; otherwise only what changed after the previous snapshot's
    // position is read.
    AnimatronicChanges changes = store_.ChangesSince(previous != nullptr ? previous->position : 0);
    next->position = changes.position;
    next->mark = std::move(changes.mark);
    std::vector<AnimatronicRecord>& changed = changes.records;
    std::unordered_set<int64_t> changedIds;
    // Hidden records are included, so that a record hidden since the last refresh loses its old
    // entry below and is not added again.
    for (const AnimatronicRecord& record : changed) changedIds.insert(record.id);
    if (previous != nullptr) {
        next->entries.reserve(previous->entries.size() + changed.size());
        for (const auto& entry : previous->entries) {
            // Unchanged entries are shared by pointer with the previous snapshot, which saves
            // copying the record and writing its JSON again.
            if (!changedIds.contains(entry->record.id)) next->entries.push_back(entry);
        }
    }
    next->hiddenImages = previous != nullptr ? previous->hiddenImages : nullptr;
    std::shared_ptr<std::unordered_set<std::string>> hidden;  // a copy, made when this refresh changes the set
    for (const AnimatronicRecord& record : changed) {
        bool known = next->hiddenImages && next->hiddenImages->contains(record.image);
        // Acts only where the set disagrees with the record. This loop has to come before the one
        // that moves the records into entries, as it still needs their picture names.
        if (record.hidden != known) {
            if (!hidden) {
                // The previous snapshot shares the set, so it is copied before the first change
                // and never altered in place.
                hidden = next->hiddenImages ? std::make_shared<std::unordered_set<std::string>>(*next->hiddenImages)
                                            : std::make_shared<std::unordered_set<std::string>>();
            }
            if (record.hidden) hidden->insert(record.image);
            else hidden->erase(record.image);
        }
    }
    if (hidden) next->hiddenImages = std::move(hidden);
    for (AnimatronicRecord& record : changed) {
        if (!record.hidden) next->entries.push_back(std::make_shared<const Entry>(MakeEntry(std::move(record))));
    }
    // IncrementalList relies on this order, both for its look at the first entry and for its
    // binary search. The id settles equal times, which keeps the order stable between refreshes.
    std::sort(next->entries.begin(), next->entries.end(), [](const auto& a, const auto& b) {
        const AnimatronicRecord &x = a->record, &y = b->record;
        return x.updatedAt != y.updatedAt ? x.updatedAt < y.updatedAt : x.id < y.id;
    });
    return next;
}

LabService::Entry LabService::MakeEntry(AnimatronicRecord record) const {
    Entry entry{std::move(record), {}};
    // The parameter has been moved from, so the fields are read from the entry's own record.
    const AnimatronicRecord& r = entry.record;
    JsonObjectWriter(entry.infoJson)
        .Field("id", r.id)
        .Field("name", r.name)
        .Field("description", r.description)
        .Field("image", ImageUrl(r.image))
        .Field("language", r.language)
        .Field("likes", r.likes)
        .Field("created_at", r.createdAt)
        .Field("creatorId", std::to_string(r.creatorId))
        .Field("creatorUsername", r.creatorUsername)
        .Close();
    return entry;
}

// The reference points into the snapshot and stays valid only while the caller holds it. Entries
// are ordered by change time, so the cards need this separate sort by creation time, done once per
// snapshot.
const std::string& LabService::NewestCards(Snapshot& snapshot) const {
    std::call_once(snapshot.cardsOnce, [&] {
        std::vector<const AnimatronicRecord*> newest;
        for (const auto& entry : snapshot.entries) newest.push_back(&entry->record);
        std::sort(newest.begin(), newest.end(), NewestFirst);
        snapshot.newestCardsJson = CardsJson(std::move(newest));
    });
    return snapshot.newestCardsJson;
}

}  // namespace ht::lab
