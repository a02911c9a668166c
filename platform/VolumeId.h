#pragma once
// The volume name a disc gets from the name of a folder; the application shows the same name
// as the default on the burn options sheet.

#include <string>
#include <string_view>

namespace tarnovix::platform {

// A folder name as an ISO 9660 volume identifier: d-characters only (A-Z, 0-9, _),
// at most 32 of them; "DISC" when nothing usable is left.
std::string isoVolumeId(std::string_view folderName);

}  // namespace tarnovix::platform
