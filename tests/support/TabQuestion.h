#pragma once
// The question before a tab change empties a list that holds entries. Tests that move between
// tabs only to start afresh answer it as a user who means the change: "Empty the List".

#include "gui/dialogs/Alert.h"

namespace testsupport {
inline bool isTabQuestion(const AlertRequest& r)
{
    return r.buttons == QStringList{QStringLiteral("Cancel"), QStringLiteral("Empty the List")};
}
}  // namespace testsupport
