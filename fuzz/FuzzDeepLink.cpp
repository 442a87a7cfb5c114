// A link handed to the game (a second launch, the command line) on any bytes: the inbox takes it only as one line
// of text, and what the game reads of it is a page and an id taken from inside it; an id it opens is a number
// written in the link's own digits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lab/DeepLinkAddress.h"
#include "platform/os/LinkInbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!ht::LinkInbox::IsLinkText(text)) return 0;
    if (text.find('\n') != std::string::npos || text.size() > ht::LinkInbox::kMaxLink) std::abort();
    const auto address = hollowtide::DeepLinkAddress::Read(text);
    if (!address) return 0;
    if (address->page.find('/') != std::string::npos || address->page.size() > text.size()) std::abort();
    if (address->idText.size() > text.size()) std::abort();
    if (const auto id = address->DecimalId()) {
        if (*id < 0 || std::to_string(*id).size() > address->idText.size()) std::abort();
    }
    return 0;
}
