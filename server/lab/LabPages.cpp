/*
 * Builds complete HTML pages as strings from the records the service's store returns. Each page
 * starts with Begin, which writes the head and leaves the body open, and must end with kEnd, which
 * closes it. Texts stay raw in the records and in PageHead and are escaped once, at the point
 * where they join the markup. An id that does not parse and an id without a record both end in the
 * same 404 page.
 */
#include "LabPages.h"

#include "TextRules.h"

namespace ht::lab {

namespace {

// Holds unescaped text, because Begin escapes each value as it writes it; a value escaped
// beforehand would show its entities to the reader.
struct PageHead {
    std::string title;
    std::string description;
    std::string image;  // absolute address or empty
    std::string url;
};

std::string Begin(const PageHead& head) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<title>" + EscapeHtml(head.title) + " · Hollowtide 2 Creative Animatronics Lab</title>\n";
    html += "<meta property=\"og:site_name\" content=\"Hollowtide 2 Creative Animatronics Lab\">\n";
    html += "<meta property=\"og:type\" content=\"website\">\n";
    html += "<meta property=\"og:title\" content=\"" + EscapeHtml(head.title) + "\">\n";
    html += "<meta property=\"og:description\" content=\"" + EscapeHtml(head.description) + "\">\n";
    html += "<meta property=\"og:url\" content=\"" + EscapeHtml(head.url) + "\">\n";
    // Without a picture both tags are left out, so a preview is never pointed at an empty address.
    if (!head.image.empty()) {
        html += "<meta property=\"og:image\" content=\"" + EscapeHtml(head.image) + "\">\n";
        html += "<meta name=\"twitter:card\" content=\"summary_large_image\">\n";
    }
    // The pre-wrap rule is what shows the line breaks of a description, as its newlines are
    // written out as they are and not turned into tags.
    html += "<style>body{font-family:sans-serif;background:#111;color:#eee;max-width:960px;margin:auto;padding:1em}"
            "a{color:#f90}img{max-width:100%;border-radius:6px}.cards{display:flex;flex-wrap:wrap;gap:1em}"
            ".card{width:180px}.card img{width:180px;height:240px;object-fit:cover}"
            ".description{white-space:pre-wrap}</style>\n</head>\n<body>\n";
    return html;
}

// The page's address under the game's own scheme: the desktop hands it to the game, which opens the same screen.
std::string OpenInGame(const std::string& scheme, const std::string& pageUrl) {
    const size_t colon = pageUrl.find("://");
    const std::string link = scheme + (colon == std::string::npos ? "://" + pageUrl : pageUrl.substr(colon));
    return "<p class=\"open-game\"><a href=\"" + EscapeHtml(link) + "\">Open in Hollowtide 2</a></p>\n";
}

constexpr std::string_view kEnd = "<p><small>Hollowtide 2 · Creative Animatronics Lab</small></p>\n</body>\n</html>\n";

// The title is handed to Begin raw but the heading is escaped here, since only Begin escapes for
// itself.
Page NotFound(std::string_view what) {
    std::string html = Begin({std::string(what) + " not found", "", "", ""});
    html += "<h1>" + EscapeHtml(what) + " not found</h1>\n";
    html += kEnd;
    return {404, std::move(html)};
}

// The first line of a description, shortened, for link previews.
std::string Summary(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    auto points = DecodeUtf8(line);
    // Length is counted in code points, so a cut never splits a multi-byte character. A line of
    // 160 points stays whole, while one of 161 becomes its first 157 and three dots, 160 again.
    // Text that does not decode is returned uncut.
    if (!points || points->size() <= 160) return line;
    std::string shortened;
    for (size_t i = 0; i < 157; ++i) AppendUtf8(shortened, (*points)[i]);
    return shortened + "...";
}

}  // namespace

Page LabPages::Animatronic(std::string_view idText) {
    std::optional<int64_t> id = ParseId(idText);
    // The store is asked only when the id parsed, so a malformed id costs no lookup.
    std::optional<AnimatronicRecord> record = id ? service_.Store().FindAnimatronic(*id) : std::nullopt;
    if (!record) return NotFound("Animatronic");
    const std::string& base = service_.Settings().publicUrl;
    std::string image = service_.ImageUrl(record->image);
    // The paths are appended to the base without a separator, so publicUrl has to end with a
    // slash.
    std::string creatorLink = base + "userInfo.php?id=" + std::to_string(record->creatorId);
    const std::string pageUrl = base + "animatronicInfo.php?id=" + std::to_string(record->id);
    std::string html = Begin(
        {record->name + " by " + record->creatorUsername, Summary(record->description), image, pageUrl});
    html += "<h1>" + EscapeHtml(record->name) + "</h1>\n";
    html += OpenInGame(service_.Settings().gameLinkScheme, pageUrl);
    html += "<img src=\"" + EscapeHtml(image) + "\" alt=\"" + EscapeHtml(record->name) + "\">\n";
    html += "<p class=\"description\">" + EscapeHtml(record->description) + "</p>\n";
    html += "<p>Created by <a href=\"" + EscapeHtml(creatorLink) + "\">" + EscapeHtml(record->creatorUsername) +
            "</a> on " + EscapeHtml(record->createdAt) + " UTC · " + EscapeHtml(record->language) + " · " +
            std::to_string(record->likes) + (record->likes == 1 ? " like" : " likes") + "</p>\n";
    html += kEnd;
    return {200, std::move(html)};
}

Page LabPages::User(std::string_view idText) {
    std::optional<int64_t> id = ParseId(idText);
    std::optional<UserRecord> user = id ? service_.Store().FindUser(*id) : std::nullopt;
    if (!user) return NotFound("Creator");
    const std::string& base = service_.Settings().publicUrl;
    std::vector<AnimatronicRecord> creations = service_.Store().AnimatronicsByCreator(user->id);
    std::string description = user->username + " has made " + std::to_string(creations.size()) +
                              (creations.size() == 1 ? " animatronic" : " animatronics") + " in the lab";
    // The first creation in the store's order lends its picture to the preview. A creator with
    // none passes an empty image, which front() on an empty list could not provide.
    std::string image = creations.empty() ? std::string() : service_.ImageUrl(creations.front().image);
    const std::string pageUrl = base + "userInfo.php?id=" + std::to_string(user->id);
    std::string html = Begin({user->username, description, image, pageUrl});
    html += "<h1>" + EscapeHtml(user->username) + "</h1>\n<p>" + EscapeHtml(description) + "</p>\n";
    html += OpenInGame(service_.Settings().gameLinkScheme, pageUrl);
    html += "<div class=\"cards\">\n";
    for (const AnimatronicRecord& record : creations) {
        std::string link = base + "animatronicInfo.php?id=" + std::to_string(record.id);
        html += "<div class=\"card\"><a href=\"" + EscapeHtml(link) + "\"><img src=\"" +
                EscapeHtml(service_.ImageUrl(record.image)) + "\" alt=\"" + EscapeHtml(record.name) + "\"><br>" +
                EscapeHtml(record.name) + "</a></div>\n";
    }
    html += "</div>\n";
    html += kEnd;
    return {200, std::move(html)};
}

}  // namespace ht::lab
