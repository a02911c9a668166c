#pragma once

#include <QString>

// One drive of the drive utility's listing.
struct Object_Optical_Drive {
    QString s_Drive_Number; // as the listing numbers it: "1", "11"
    QString sManufacturer;  // the listing's vendor, trimmed of spaces and tabs
    QString sModel;         // the listing's product, trimmed of spaces and tabs

    // "%@ - %@": the slot title and the remembered value.
    QString displayText() const { return sManufacturer + " - " + sModel; }

    bool operator==(const Object_Optical_Drive&) const = default;
};
