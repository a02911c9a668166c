#pragma once

#include <QString>

// One drive of the drive utility's listing.
struct Object_Optical_Drive {
    QString s_Drive_Number; // the listing line's first character
    QString sManufacturer;  // vendor column, trimmed of spaces and tabs
    QString sModel;         // product column, trimmed of spaces and tabs

    // "%@ - %@": the slot title and the remembered value.
    QString displayText() const { return sManufacturer + " - " + sModel; }

    bool operator==(const Object_Optical_Drive&) const = default;
};
