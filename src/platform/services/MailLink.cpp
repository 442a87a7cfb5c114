/*
 * Builds mailto links, percent-encoding subject and body byte by byte so that no "&" or "=" in
 * them is taken for the link's own.
 */
#include "platform/services/MailLink.h"

namespace ht {

std::string EscapeMailText(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";  // a form's "+", written as the mail programs read it
        } else {
            out += '%';
            // High then low four bits: "+" is 0x2B, giving "%2B".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string MailLink(const std::string& to, const std::string& subject, const std::string& body) {
    // The recipient goes in unescaped, so it must already suit a link.
    return "mailto:" + to + "?subject=" + EscapeMailText(subject) + "&body=" + EscapeMailText(body);
}

}  // namespace ht
