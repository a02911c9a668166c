#pragma once

#include <QString>

// One drive of the drive utility's listing.
struct DriveInfo {
    QString number;  // as the listing numbers it: "1", "11"
    QString vendor;  // the listing's vendor, trimmed of spaces and tabs
    QString model;   // the listing's product, trimmed of spaces and tabs

    // "%@ - %@": the slot title and the remembered value.
    QString displayText() const { return vendor + " - " + model; }

    bool operator==(const DriveInfo&) const = default;
};
