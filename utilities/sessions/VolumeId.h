#pragma once
// The volume name a disc gets from the name of a folder; the application shows the same name
// as the default on the burn options sheet.

#include <string>
#include <string_view>

namespace tarnovix::platform {

// A name in the d-characters of an ISO 9660 volume identifier (A-Z, 0-9, _): letters in upper
// case, every run of anything else one '_', none at the ends. Not cut to any length.
std::string volumeIdCharacters(std::string_view name);

// A folder name as an ISO 9660 volume identifier: its volumeIdCharacters, at most 32 of them;
// "DISC" when nothing usable is left.
std::string isoVolumeId(std::string_view folderName);

}  // namespace tarnovix::platform
