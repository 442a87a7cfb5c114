// The rules of the lab that are ours to choose, each with its default. The program fills them from flags and
// environment variables (see ServerConfig).
#pragma once

#include "platform/picture/LabPictureLimits.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace ht::lab {

struct LabSettings {
    // Base address of the pages and pictures as players reach them; ends with "/".
    std::string publicUrl = "http://127.0.0.1:8787/";
    std::string dataDir = "lab-data";  // the database and the pictures folder
    // The scheme the game registers on desktops (packaging/linux): a page's "open in the game" link is the
    // page's own address under it, which the game reads by its last segment and query alone.
    std::string gameLinkScheme = "hollowtide";

    // User names: length in characters, and the characters allowed besides letters and digits.
    std::size_t usernameMinLength = 3;
    std::size_t usernameMaxLength = 20;
    std::string usernameExtraCharacters = "_-.";

    std::size_t nameMaxLength = 40;          // animatronic name, characters
    std::size_t descriptionMaxLength = 500;  // animatronic description, characters
    std::size_t reasonMaxLength = 500;       // report reason, characters

    // What the game uploads fits these (it scales its pictures to them).
    std::size_t maxImageBytes = ht::LabPictureLimits::kMaxBytes;
    std::size_t maxImagePixels = ht::LabPictureLimits::kMaxPixels;  // width × height, checked before decoding
    int jpegQuality = 90;                     // re-encoding of uploaded JPEGs

    int creationsPerHour = 10;  // per device
    // Creations tried from one address (or IPv6 /64) in an hour, refused pictures included: new users cost
    // nothing, so the device limit alone does not bound what one client makes the server decode.
    int creationsPerAddressPerHour = 30;
    std::chrono::milliseconds decodeTimeout{3000};  // the longest one upload's picture may take to decode
    int hideAfterReports = 5;   // distinct devices

    // The incremental list answers everything changed at or after the client's time minus this margin: the
    // client's clock is not ours, and a duplicate costs nothing where a missed record stays missing.
    std::chrono::seconds listMargin{300};
};

}  // namespace ht::lab
