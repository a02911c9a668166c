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

// The choices last stored; a value missing or not understood reads as its default. Only the
// speed, verify and leave-open carry over from one burn to the next: every burn starts as a
// real burn of one copy (a stored simulate or copies value, from an older version, is not
// read), and the disc name always reads empty.
BurnChoices loadBurnChoices();
// Stores the choices that carry over: the speed, verify and leave-open.
void storeBurnChoices(const BurnChoices& choices);

// The text a speed is offered and stored as: "Fastest", "16x", "2.4x".
QString speedChoiceText(std::optional<double> speedX);
