#include "ServerConfig.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <limits>

#include "storage/PgDatabase.h"

namespace ht::lab {

namespace {

struct Setting {
    std::string flag;
    std::string help;
    std::function<void(LabServerConfig&, const std::string&)> apply;
    std::string defaultText;
};

template <typename Number>
Number ParseNumber(const std::string& flag, const std::string& text, Number minimum) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < static_cast<long long>(minimum) ||
        static_cast<unsigned long long>(value) > static_cast<unsigned long long>(std::numeric_limits<Number>::max())) {
        throw ConfigError("--" + flag + ": expected a whole number of at least " + std::to_string(minimum) +
                          ", got \"" + text + "\"");
    }
    return static_cast<Number>(value);
}

template <typename Number, typename Target>
Setting Numeric(std::string flag, std::string help, Target target, Number minimum) {
    LabServerConfig defaults;
    std::string defaultText = std::to_string(static_cast<long long>(target(defaults)));
    return {flag, std::move(help),
            [flag, target, minimum](LabServerConfig& config, const std::string& text) {
                target(config) = ParseNumber<Number>(flag, text, minimum);
            },
            defaultText};
}

std::vector<Setting> Settings() {
    using C = LabServerConfig;
    std::vector<Setting> settings;
    settings.push_back({"host", "address to listen on", [](C& c, const std::string& v) { c.http.host = v; },
                        "127.0.0.1"});
    settings.push_back({"port", "port to listen on (0: any free port)",
                        [](C& c, const std::string& v) { c.http.port = ParseNumber<uint16_t>("port", v, 0); },
                        "8787"});
    settings.push_back({"data-dir", "folder of the database and the pictures",
                        [](C& c, const std::string& v) { c.lab.dataDir = v; }, "lab-data"});
    settings.push_back({"database",
                        "postgresql://USER:PASSWORD@HOST:PORT/NAME for a database several servers share "
                        "(none: SQLite in the data folder)",
                        [](C& c, const std::string& v) {
                            // The value may hold a password: it is never repeated in a message.
                            if (!v.empty() && !IsPostgresUrl(v)) {
                                throw ConfigError("--database: expected a postgresql:// address");
                            }
                            c.database = v;
                        },
                        ""});
    settings.push_back({"public-url", "base address of pages and pictures, ends with \"/\"",
                        [](C& c, const std::string& v) {
                            if (!(v.starts_with("http://") || v.starts_with("https://")) || !v.ends_with("/")) {
                                throw ConfigError("--public-url: expected http(s)://.../ ending with \"/\"");
                            }
                            c.lab.publicUrl = v;
                        },
                        "http://HOST:PORT/"});
    settings.push_back({"trusted-proxies", "addresses of proxies whose X-Forwarded-For names the client (a,b)",
                        [](C& c, const std::string& v) {
                            c.trustedProxies.clear();
                            for (std::size_t at = 0; at <= v.size();) {
                                std::size_t comma = std::min(v.find(',', at), v.size());
                                if (comma > at) c.trustedProxies.push_back(v.substr(at, comma - at));
                                at = comma + 1;
                            }
                        },
                        "none"});
    settings.push_back(Numeric<unsigned>("threads", "threads answering requests", [](C& c) -> unsigned& { return c.http.threads; }, 1));
    settings.push_back(Numeric<unsigned>("work-threads", "threads decoding uploaded pictures",
                                         [](C& c) -> unsigned& { return c.http.workThreads; }, 1));
    settings.push_back(Numeric<std::size_t>("max-queued-work", "uploads waiting for a decoding thread (more: 503)",
                                            [](C& c) -> std::size_t& { return c.http.maxQueuedWork; }, 0));
    settings.push_back(Numeric<unsigned>("max-connections", "open connections in all",
                                         [](C& c) -> unsigned& { return c.http.maxConnections; }, 1));
    settings.push_back(Numeric<unsigned>("max-connections-per-address", "open connections from one address",
                                         [](C& c) -> unsigned& { return c.http.maxConnectionsPerAddress; }, 1));
    settings.push_back(Numeric<std::size_t>("connection-memory", "bytes of buffer per connection",
                                            [](C& c) -> std::size_t& { return c.http.connectionMemory; }, 4096));
    settings.push_back({"idle-timeout", "seconds before a silent connection is closed",
                        [](C& c, const std::string& v) {
                            c.http.idleTimeout = std::chrono::seconds(ParseNumber<unsigned>("idle-timeout", v, 1));
                        },
                        "30"});
    settings.push_back({"head-timeout", "seconds for a request's line and headers to arrive whole",
                        [](C& c, const std::string& v) {
                            c.http.headTimeout = std::chrono::seconds(ParseNumber<unsigned>("head-timeout", v, 1));
                        },
                        "10"});
    settings.push_back({"body-timeout", "seconds in which each share of a body arrives at the least rate (408 after)",
                        [](C& c, const std::string& v) {
                            c.http.bodyTimeout = std::chrono::seconds(ParseNumber<unsigned>("body-timeout", v, 1));
                        },
                        "10"});
    settings.push_back(Numeric<std::size_t>("min-body-rate", "bytes per second a body arrives (and a reply is read) at",
                                            [](C& c) -> std::size_t& { return c.http.minBodyRate; }, 1));
    settings.push_back(Numeric<std::size_t>("max-body-memory", "bytes of all request bodies in flight (more: 503)",
                                            [](C& c) -> std::size_t& { return c.http.maxBodyMemory; }, 65536));
    settings.push_back(Numeric<std::size_t>("max-body-bytes", "bytes of one request body",
                                            [](C& c) -> std::size_t& { return c.http.maxBodyBytes; }, 1024));
    settings.push_back(Numeric<std::size_t>("max-field-bytes", "bytes of one text field",
                                            [](C& c) -> std::size_t& { return c.http.maxFieldBytes; }, 256));
    settings.push_back(Numeric<std::size_t>("max-fields", "fields and file parts of one form",
                                            [](C& c) -> std::size_t& { return c.http.maxFields; }, 1));
    settings.push_back({"max-upload-bytes", "bytes of one uploaded picture",
                        [](C& c, const std::string& v) {
                            c.lab.maxImageBytes = c.http.maxFileBytes =
                                ParseNumber<std::size_t>("max-upload-bytes", v, 1024);
                        },
                        std::to_string(LabSettings{}.maxImageBytes)});
    settings.push_back(Numeric<std::size_t>("max-image-pixels", "width x height of one picture",
                                            [](C& c) -> std::size_t& { return c.lab.maxImagePixels; }, 1));
    settings.push_back({"decode-timeout-ms", "milliseconds one picture may take to decode",
                        [](C& c, const std::string& v) {
                            c.lab.decodeTimeout = std::chrono::milliseconds(ParseNumber<unsigned>("decode-timeout-ms", v, 1));
                        },
                        std::to_string(LabSettings{}.decodeTimeout.count())});
    settings.push_back(Numeric<int>("jpeg-quality", "quality of re-encoded JPEGs (1-100)",
                                    [](C& c) -> int& { return c.lab.jpegQuality; }, 1));
    settings.push_back(Numeric<std::size_t>("username-min-length", "characters",
                                            [](C& c) -> std::size_t& { return c.lab.usernameMinLength; }, 1));
    settings.push_back(Numeric<std::size_t>("username-max-length", "characters",
                                            [](C& c) -> std::size_t& { return c.lab.usernameMaxLength; }, 1));
    settings.push_back({"username-extra-characters", "ASCII characters allowed in names besides letters and digits",
                        [](C& c, const std::string& v) { c.lab.usernameExtraCharacters = v; }, "_-."});
    settings.push_back(Numeric<std::size_t>("name-max-length", "characters of an animatronic's name",
                                            [](C& c) -> std::size_t& { return c.lab.nameMaxLength; }, 1));
    settings.push_back(Numeric<std::size_t>("description-max-length", "characters of a description",
                                            [](C& c) -> std::size_t& { return c.lab.descriptionMaxLength; }, 1));
    settings.push_back(Numeric<std::size_t>("reason-max-length", "characters of a report's reason",
                                            [](C& c) -> std::size_t& { return c.lab.reasonMaxLength; }, 1));
    settings.push_back(Numeric<int>("creations-per-hour", "animatronics one device may create in an hour",
                                    [](C& c) -> int& { return c.lab.creationsPerHour; }, 1));
    settings.push_back(Numeric<int>("creations-per-address-per-hour",
                                    "creations tried from one address (IPv6: /64) in an hour",
                                    [](C& c) -> int& { return c.lab.creationsPerAddressPerHour; }, 1));
    settings.push_back(Numeric<int>("hide-after-reports", "devices whose reports hide an animatronic",
                                    [](C& c) -> int& { return c.lab.hideAfterReports; }, 1));
    settings.push_back({"list-margin", "seconds subtracted from lastUpdatedTime",
                        [](C& c, const std::string& v) {
                            c.lab.listMargin = std::chrono::seconds(ParseNumber<unsigned>("list-margin", v, 0));
                        },
                        "300"});
    settings.push_back(Numeric<int>("busy-timeout-ms", "wait for a locked database",
                                    [](C& c) -> int& { return c.busyTimeoutMs; }, 0));
    settings.push_back(Numeric<unsigned>("db-connections", "pooled database connections",
                                         [](C& c) -> unsigned& { return c.databaseConnections; }, 1));
    settings.push_back({"quiet", "1: no line per request", [](C& c, const std::string& v) {
                            c.logRequests = ParseNumber<int>("quiet", v, 0) == 0;
                        },
                        "0"});
    return settings;
}

std::string EnvironmentName(const std::string& flag) {
    std::string name = "HT_LAB_";
    for (char c : flag) name += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

ParsedConfig ParseServerConfig(const std::vector<std::string>& arguments, const EnvironmentLookup& environment) {
    ParsedConfig parsed;
    parsed.server.http.port = 8787;
    parsed.server.lab.publicUrl.clear();  // derived from host and port unless given
    std::vector<Setting> settings = Settings();
    for (const Setting& setting : settings) {
        if (const char* value = environment(EnvironmentName(setting.flag).c_str()); value != nullptr) {
            setting.apply(parsed.server, value);
        }
    }
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
            continue;
        }
        if (!argument.starts_with("--")) throw ConfigError("unexpected argument \"" + argument + "\"");
        std::string flag = argument.substr(2), value;
        if (auto equals = flag.find('='); equals != std::string::npos) {
            value = flag.substr(equals + 1);
            flag.resize(equals);
        } else if (flag == "quiet") {
            // "--quiet" alone, or with the value the help shows ("--quiet 1", "--quiet 0").
            bool valueFollows = i + 1 < arguments.size() && (arguments[i + 1] == "0" || arguments[i + 1] == "1");
            value = valueFollows ? arguments[++i] : "1";
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            throw ConfigError("--" + flag + " needs a value");
        }
        auto setting = std::find_if(settings.begin(), settings.end(), [&](const Setting& s) { return s.flag == flag; });
        if (setting == settings.end()) throw ConfigError("unknown flag --" + flag);
        setting->apply(parsed.server, value);
    }
    if (parsed.server.lab.jpegQuality > 100) throw ConfigError("--jpeg-quality: at most 100");
    if (parsed.server.lab.usernameMinLength > parsed.server.lab.usernameMaxLength) {
        throw ConfigError("--username-min-length is above --username-max-length");
    }
    if (parsed.server.lab.publicUrl.empty() && parsed.server.http.port != 0) {
        parsed.server.lab.publicUrl = http::HttpServer::BaseUrl(parsed.server.http.host, parsed.server.http.port);
    }
    return parsed;
}

std::string ServerUsage() {
    std::string text = "hollowtide-lab-server: the Creative Animatronics Lab's community server\n\n"
                       "Every flag can also be set as an environment variable HT_LAB_<FLAG>.\n\n";
    for (const Setting& setting : Settings()) {
        std::string line = "  --" + setting.flag;
        line.resize(std::max<size_t>(line.size() + 1, 34), ' ');
        text += line + setting.help + " [" + setting.defaultText + "]\n";
    }
    return text;
}

}  // namespace ht::lab
