// The colour settings sheet.

#include "app/AppDelegate.h"

void AppDelegate::OnToolsColors() {}
