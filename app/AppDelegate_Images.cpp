// ISO images: making one of a folder, burning one.

#include "app/AppDelegate.h"

void AppDelegate::OnActionISOCreate() {}
void AppDelegate::OnActionISOBurn() {}
