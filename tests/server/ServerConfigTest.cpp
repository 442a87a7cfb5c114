// Flags and environment variables of hollowtide-lab-server.
#include <gtest/gtest.h>

#include <map>

#include "app/ServerConfig.h"

namespace ht::lab {
namespace {

ParsedConfig Parse(std::vector<std::string> arguments, std::map<std::string, std::string> environment = {}) {
    // The lambda keeps its own copy of the map, and the returned pointers point into that copy, so
    // they are valid as long as the lambda lives. A name that is not in the map gives null, as
    // getenv does for an unset variable.
    return ParseServerConfig(arguments, [environment](const char* name) -> const char* {
        auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
    });
}

TEST(ServerConfigTest, Defaults) {
    LabServerConfig config = Parse({}).server;
    EXPECT_EQ(config.http.host, "127.0.0.1");
    EXPECT_EQ(config.http.port, 8787);
    // Not set here, so this checks that the public address matches the default host and port.
    EXPECT_EQ(config.lab.publicUrl, "http://127.0.0.1:8787/");
    EXPECT_EQ(config.lab.dataDir, "lab-data");
    EXPECT_EQ(config.lab.listMargin, std::chrono::minutes(5));
    EXPECT_TRUE(config.logRequests);
}

// The port is the one setting given both ways, and 9100 from the flag has to beat 9000 from the
// environment. The other variables have no competing flag and must come through. The arguments
// also cover both spellings, "--port 9100" and "--data-dir=/srv/lab".
TEST(ServerConfigTest, FlagsWinOverEnvironment) {
    LabServerConfig config = Parse({"--port", "9100", "--data-dir=/srv/lab", "--quiet", "--list-margin", "60"},
                                   {{"HT_LAB_PORT", "9000"},
                                    {"HT_LAB_HOST", "0.0.0.0"},
                                    {"HT_LAB_PUBLIC_URL", "https://lab.example/"},
                                    {"HT_LAB_MAX_UPLOAD_BYTES", "2048"},
                                    {"HT_LAB_CREATIONS_PER_HOUR", "3"}})
                                 .server;
    EXPECT_EQ(config.http.port, 9100);
    EXPECT_EQ(config.http.host, "0.0.0.0");
    EXPECT_EQ(config.lab.publicUrl, "https://lab.example/");
    EXPECT_EQ(config.lab.dataDir, "/srv/lab");
    EXPECT_EQ(config.lab.maxImageBytes, 2048u);
    EXPECT_EQ(config.http.maxFileBytes, 2048u);  // one setting for both layers
    EXPECT_EQ(config.lab.creationsPerHour, 3);
    // The flag's bare number is a count of seconds, while the default above is five minutes, or
    // 300 of them.
    EXPECT_EQ(config.lab.listMargin, std::chrono::seconds(60));
    EXPECT_FALSE(config.logRequests);
}

// "--quiet" alone, or with the value its help line shows.
TEST(ServerConfigTest, QuietTakesAnOptionalValue) {
    struct Case {
        std::vector<std::string> arguments;
        bool logs;
    };
    // The value is taken from the next argument only if that is not itself a flag: "--quiet 0"
    // turns logging back on, while in "--quiet --port 9" the "--port" must be left for the parser.
    for (const Case& c : std::vector<Case>{{{"--quiet"}, false},
                                           {{"--quiet", "1"}, false},
                                           {{"--quiet", "0"}, true},
                                           {{"--quiet=1"}, false},
                                           {{"--quiet", "--port", "9"}, false}}) {
        ParsedConfig parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.server.logRequests, c.logs) << c.arguments.size();
    }
    // Confirms that "--quiet" did not swallow "--port" or its value.
    EXPECT_EQ(Parse({"--quiet", "--port", "9"}).server.http.port, 9);
    // The list is split at commas alone, so the colons in the second entry stay part of it.
    EXPECT_EQ(Parse({"--trusted-proxies", "10.0.0.1,::1"}).server.trustedProxies,
              (std::vector<std::string>{"10.0.0.1", "::1"}));
}

TEST(ServerConfigTest, BadValuesAreRefused) {
    // Among the refusals are a port above 65535, digits with letters after them, a flag without
    // its value, an address without the closing slash and an argument that is no flag at all.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--no-such-flag", "1"},
             {"--port", "70000"},
             {"--port", "12ab"},
             {"--port"},
             {"--threads", "0"},
             {"--public-url", "ftp://lab.example/"},
             {"--public-url", "https://lab.example"},
             {"--jpeg-quality", "101"},
             {"--username-min-length", "30"},
             {"stray"}}) {
        // The first argument labels a failure, so each list needs at least one entry. Several
        // cases share "--port", so the label names the flag but not the value.
        EXPECT_THROW(Parse(arguments), ConfigError) << arguments[0];
    }
    // Values from the environment must pass checks as well, not just those from flags.
    EXPECT_THROW(Parse({}, {{"HT_LAB_MAX_BODY_BYTES", "-5"}}), ConfigError);
}

TEST(ServerConfigTest, UsageListsEveryFlagWithItsVariable) {
    std::string usage = ServerUsage();
    // This list is kept by hand: a new flag is checked here only after it has been added.
    for (const char* flag : {"--host", "--port", "--data-dir", "--public-url", "--max-body-bytes", "--max-upload-bytes",
                             "--max-connections", "--max-connections-per-address", "--connection-memory",
                             "--idle-timeout", "--threads", "--list-margin", "--head-timeout", "--body-timeout",
                             "--min-body-rate", "--max-body-memory", "--work-threads", "--max-queued-work",
                             "--creations-per-address-per-hour", "--decode-timeout-ms"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
    EXPECT_NE(usage.find("HT_LAB_"), std::string::npos);
}

}  // namespace
}  // namespace ht::lab
