#pragma once
// What the user chose on the burn options sheet before anything is written, and how those
// choices are remembered from one burn to the next.

#include <QString>

#include <optional>

struct BurnChoices {
    std::optional<double> speedX;  // nullopt: "Fastest"
    bool simulate = false;
    bool verify = true;
    bool leaveOpen = false;
    QString discName;  // the volume id; empty: the default rule
    int copies = 1;

    bool operator==(const BurnChoices&) const = default;
};

inline constexpr int maximumCopies = 99;

// The choices last stored; a value missing or not understood reads as its default. The disc
// name always reads empty.
BurnChoices loadBurnChoices();
// Stores every choice but the disc name.
void storeBurnChoices(const BurnChoices& choices);

// The text a speed is offered and stored as: "Fastest", "16x", "2.4x".
QString speedChoiceText(std::optional<double> speedX);
