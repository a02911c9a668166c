#pragma once
// The words the medium tests look for in the drive utility's status text. Plain
// substring searches anywhere in the text; case matters.

#include <QString>

inline constexpr char mediumKindDVD[] = "DVD";
inline constexpr char mediumKindCD[] = "CD";
inline constexpr char mediumKindBD[] = "BD";
inline constexpr char mediumKindOther[] = "Other";

bool isDriveEmpty(const QString& statusText);       // "No Media Inserted"
bool isOneTimeWritable(const QString& statusText);  // "overwritable"
bool isReWritable(const QString& statusText);       // "erasable"
// "DVD" if the text holds "DVD", else "CD", else "BD", else "Other": the order matters,
// since a DVD's text may also hold "CD".
QString mediumKind(const QString& statusText);
