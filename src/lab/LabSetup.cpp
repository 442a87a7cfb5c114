/*
 * Settles the lab server's address at startup, then registers the command-line option and the
 * driver's commands. The environment value and the option go through the same setter, so a valid
 * option value replaces whatever was set before it.
 */
#include "lab/LabSetup.h"

#include <cstdlib>
#include <iostream>

#include "lab/QornApi.h"
#include "platform/engine/CommandLine.h"

namespace hollowtide {

void RegisterLab() {
    std::string error;
    // A variable that is set but empty counts as not set, so the built-in address is used.
    if (const char* fromEnvironment = std::getenv("HOLLOWTIDE_LAB_URL"); fromEnvironment && *fromEnvironment) {
        if (!QornApi::SetBaseUrl(fromEnvironment, error))
            std::cerr << "hollowtide: HOLLOWTIDE_LAB_URL ignored: " << error << "\n";
    } else {
        // The built-in address goes through the same checks, and gives the picture loader its host.
        if (!QornApi::SetBaseUrl(QornApi::BaseUrl(), error)) std::cerr << "hollowtide: " << error << "\n";
    }
    ht::CommandLine::AddOption("--lab-url", "URL", "the lab server's API base address, ending with \"/\"",
                               [](const std::string& value, std::string& message) {
                                   return QornApi::SetBaseUrl(value, message);
                               });
    RegisterLabCommands();
}

}  // namespace hollowtide
