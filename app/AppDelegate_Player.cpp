// Previewing a listed file.

#include "app/AppDelegate.h"

void AppDelegate::OnActionAudioPlay() {}
void AppDelegate::OnActionVideoPlay() {}
