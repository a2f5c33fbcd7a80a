#include "import/XmlBible.h"

namespace lumavers::import {

bool looksLikeXml(std::string_view bytes) {
    std::size_t i = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    return i < bytes.size() && bytes[i] == '<';
}

std::string readXmlBible(std::string_view, Bible&, std::string&) {
    return "les fichiers XML ne sont pas encore lus.";
}

}  // namespace lumavers::import
