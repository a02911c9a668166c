// Copying a disc with one drive.

#include "app/AppDelegate.h"

void AppDelegate::DuplicateMedia() {}
