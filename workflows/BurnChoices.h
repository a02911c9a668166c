#pragma once
// What the user chose on the burn options sheet, remembered between burns.

#include <QString>

#include <optional>

struct BurnChoices {
    std::optional<double> speedX;  // nullopt: "Fastest"
    bool simulate = false;
    bool verify = true;
    bool leaveOpen = false;
    QString discName;  // the volume id; empty: the default rule
    int copies = 1;
};

BurnChoices loadBurnChoices();
void storeBurnChoices(const BurnChoices& choices);
