// Mail links the game opens with the system's mail program ("mailto:..."), their subject and body escaped so
// that every mail program reads them the same way.
#pragma once

#include <string>

namespace ht {

/// URL-encodes as a form value (letters and digits stay, a space is "+", the rest "%XX" of its UTF-8 bytes), then
/// writes every "+" as "%20", which mail programs read as a blank: "4 stars" becomes "4%20stars", "a+b" "a%2Bb".
std::string EscapeMailText(const std::string& text);

/// "mailto:" `to` "?subject=" and "&body=", the two escaped.
std::string MailLink(const std::string& to, const std::string& subject, const std::string& body);

}  // namespace ht
