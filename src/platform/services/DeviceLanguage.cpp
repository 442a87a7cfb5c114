/*
 * Turns locale codes into the game's language names through a fixed table. FromTag cuts a whole
 * tag into a language and one region or script, then hands both to FromLocale, which looks up the
 * language in lower case. The region matters only for Chinese, where it selects the script. The
 * tables are function-local statics, built on first use and not changed afterwards.
 */
#include "platform/services/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace ht {

namespace {

// Works on its own copy of the text. The cast to unsigned char is needed because tolower is
// undefined for negative values, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Two-letter codes, the legacy ones some systems still report (iw, in, sh, mo), and the three-letter codes.
const std::unordered_map<std::string, std::string>& LanguageCodes() {
    // Keys must be lower case, since FromLocale lowers the code before looking it up. Each value
    // must also appear in Names(), or FromLocale would return a name that IsName rejects.
    static const std::unordered_map<std::string, std::string> codes = {
        {"af", "Afrikaans"},  {"afr", "Afrikaans"},
        {"ar", "Arabic"},     {"ara", "Arabic"},
        {"eu", "Basque"},     {"eus", "Basque"},     {"baq", "Basque"},
        {"be", "Belarusian"}, {"bel", "Belarusian"},
        {"bg", "Bulgarian"},  {"bul", "Bulgarian"},
        {"ca", "Catalan"},    {"cat", "Catalan"},
        {"zh", "Chinese"},    {"zho", "Chinese"},    {"chi", "Chinese"},
        {"cs", "Czech"},      {"ces", "Czech"},      {"cze", "Czech"},
        {"da", "Danish"},     {"dan", "Danish"},
        {"nl", "Dutch"},      {"nld", "Dutch"},      {"dut", "Dutch"},
        {"en", "English"},    {"eng", "English"},
        {"et", "Estonian"},   {"est", "Estonian"},
        {"fo", "Faroese"},    {"fao", "Faroese"},
        {"fi", "Finnish"},    {"fin", "Finnish"},
        {"fr", "French"},     {"fra", "French"},     {"fre", "French"},
        {"de", "German"},     {"deu", "German"},     {"ger", "German"},
        {"el", "Greek"},      {"ell", "Greek"},      {"gre", "Greek"},
        {"he", "Hebrew"},     {"iw", "Hebrew"},      {"heb", "Hebrew"},
        {"hu", "Hungarian"},  {"hun", "Hungarian"},
        {"is", "Icelandic"},  {"isl", "Icelandic"},  {"ice", "Icelandic"},
        {"id", "Indonesian"}, {"in", "Indonesian"},  {"ind", "Indonesian"},
        {"it", "Italian"},    {"ita", "Italian"},
        {"ja", "Japanese"},   {"jpn", "Japanese"},
        {"ko", "Korean"},     {"kor", "Korean"},
        {"lv", "Latvian"},    {"lav", "Latvian"},
        {"lt", "Lithuanian"}, {"lit", "Lithuanian"},
        {"no", "Norwegian"},  {"nb", "Norwegian"},   {"nn", "Norwegian"},
        {"nor", "Norwegian"}, {"nob", "Norwegian"},  {"nno", "Norwegian"},
        {"pl", "Polish"},     {"pol", "Polish"},
        {"pt", "Portuguese"}, {"por", "Portuguese"},
        {"ro", "Romanian"},   {"mo", "Romanian"},    {"ron", "Romanian"},  {"rum", "Romanian"},
        {"ru", "Russian"},    {"rus", "Russian"},
        {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"},
        {"hbs", "SerboCroatian"}, {"srp", "SerboCroatian"}, {"hrv", "SerboCroatian"}, {"bos", "SerboCroatian"},
        {"cnr", "SerboCroatian"},
        {"sk", "Slovak"},     {"slk", "Slovak"},     {"slo", "Slovak"},
        {"sl", "Slovenian"},  {"slv", "Slovenian"},
        {"es", "Spanish"},    {"spa", "Spanish"},
        {"sv", "Swedish"},    {"swe", "Swedish"},
        {"th", "Thai"},       {"tha", "Thai"},
        {"tr", "Turkish"},    {"tur", "Turkish"},
        {"uk", "Ukrainian"},  {"ukr", "Ukrainian"},
        {"vi", "Vietnamese"}, {"vie", "Vietnamese"},
        {"hi", "Hindi"},      {"hin", "Hindi"},
    };
    return codes;
}

// Chinese is written in two scripts; the script, or failing that the country, tells which.
std::string ChineseFor(const std::string& region) {
    // Compared with a region already in lower case, so new entries must be lower case too. With no
    // region, or one in neither list, the answer stays plain "Chinese".
    static const char* simplified[] = {"hans", "cn", "sg", "my"};
    static const char* traditional[] = {"hant", "tw", "hk", "mo"};
    for (const char* r : simplified)
        if (region == r) return "ChineseSimplified";
    for (const char* r : traditional)
        if (region == r) return "ChineseTraditional";
    return "Chinese";
}

}  // namespace

// Spelling and case count, because IsName compares exactly: "english" is not a name. "Unknown" is
// in the list, so it also passes as a language override.
const std::vector<std::string>& DeviceLanguage::Names() {
    static const std::vector<std::string> names = {
        "Afrikaans", "Arabic",     "Basque",   "Belarusian", "Bulgarian",     "Catalan",           "Chinese",
        "Czech",     "Danish",     "Dutch",    "English",    "Estonian",      "Faroese",           "Finnish",
        "French",    "German",     "Greek",    "Hebrew",     "Hungarian",     "Icelandic",         "Indonesian",
        "Italian",   "Japanese",   "Korean",   "Latvian",    "Lithuanian",    "Norwegian",         "Polish",
        "Portuguese", "Romanian",  "Russian",  "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
        "Swedish",   "Thai",       "Turkish",  "Ukrainian",  "Vietnamese",    "ChineseSimplified", "ChineseTraditional",
        "Hindi",     "Unknown",
    };
    return names;
}

bool DeviceLanguage::IsName(const std::string& name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string DeviceLanguage::FromLocale(const std::string& language, const std::string& region) {
    const auto& codes = LanguageCodes();
    const auto it = codes.find(Lower(language));
    if (it == codes.end()) return "Unknown";
    // The table's "Chinese" is an intermediate answer: "zh" with "TW" becomes
    // "ChineseTraditional", while "pt" with "BR" is "Portuguese" whatever the region.
    if (it->second == "Chinese") return ChineseFor(Lower(region));
    return it->second;
}

std::string DeviceLanguage::FromTag(const std::string& tag) {
    // "en_US.UTF-8" and "sr_RS@latin": the encoding and the modifier say nothing about the language.
    const std::string bare = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t start = 0;
    // The test is <= so that an empty tag still yields one empty part, which keeps parts[0] below
    // valid and ends as "Unknown". For "pt-BR", five characters long, start goes 0, 3, 6: the
    // parts are "pt" and "BR", and 6 ends the loop.
    while (start <= bare.size()) {
        // Without a further separator the search gives npos, which min brings down to the end of
        // the text.
        const size_t end = std::min(bare.find_first_of("-_", start), bare.size());
        parts.push_back(bare.substr(start, end - start));
        start = end + 1;
    }
    std::string region;
    for (size_t i = 1; i < parts.size(); ++i) {
        // Length alone marks a script. In "zh_Hant_TW" the loop stops at "Hant" and does not reach
        // "TW"; in "zh_TW_Hans" the later "Hans" replaces "TW".
        if (parts[i].size() == 4) {  // a script such as Hans or Latn outranks the country
            region = parts[i];
            break;
        }
        if (region.empty()) region = parts[i];
    }
    return FromLocale(parts[0], region);
}

}  // namespace ht
