/*
 * Makes ISO volume names from folder names: isoVolumeId shortens what volumeIdCharacters has
 * cleaned, so the character rules stand in one place.
 */
#include "sessions/VolumeId.h"

namespace tarnovix::platform {

std::string volumeIdCharacters(std::string_view name)
{
    std::string id;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        char d = '_';
        if (c >= 'a' && c <= 'z')
            d = static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            d = static_cast<char>(c);
        else if (c >= 0x80 && (c & 0xC0) == 0x80)
            continue;  // rest of a multi-byte character: one '_' stands for it
        // A '_' at the front or after another is dropped: in UTF-8, "Été 2024" gives "T_2024".
        if (d == '_' && (id.empty() || id.back() == '_'))
            continue;
        id.push_back(d);
    }
    while (!id.empty() && id.back() == '_')
        id.pop_back();
    return id;
}

std::string isoVolumeId(std::string_view folderName)
{
    std::string id = volumeIdCharacters(folderName);
    if (id.size() > 32)
        id.resize(32);
    // The cut may leave a '_' last that stood between two words.
    while (!id.empty() && id.back() == '_')
        id.pop_back();
    return id.empty() ? "DISC" : id;
}

}  // namespace tarnovix::platform
