// The web pages behind the share links: an animatronic's page and a creator's page, with Open Graph tags so
// that chat apps show a preview. Every text a player wrote is escaped.
#pragma once

#include <string>
#include <string_view>

#include "LabService.h"

namespace ht::lab {

struct Page {
    int code = 200;
    std::string html;
};

class LabPages {
public:
    explicit LabPages(LabService& service) : service_(service) {}

    Page Animatronic(std::string_view id);  // "animatronicInfo.php?id=N"
    Page User(std::string_view id);         // "userInfo.php?id=ID"

private:
    LabService& service_;
};

}  // namespace ht::lab
