// The program's settings from flags and environment variables: every flag --NAME may also be given as the
// variable HT_LAB_NAME (upper case, "-" as "_"); a flag wins over the variable.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LabServer.h"

namespace ht::lab {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ParsedConfig {
    LabServerConfig server;
    bool help = false;
};

using EnvironmentLookup = std::function<const char*(const char* name)>;

// Throws ConfigError for an unknown flag or a value that does not parse.
ParsedConfig ParseServerConfig(const std::vector<std::string>& arguments, const EnvironmentLookup& environment);
std::string ServerUsage();

}  // namespace ht::lab
