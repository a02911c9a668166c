// The Tools tab: erasing, the tray, what the drive reports about the disc.

#include "app/AppDelegate.h"

void AppDelegate::OnToolsFormatRWMedia() {}
void AppDelegate::OnToolsFormatFull() {}
void AppDelegate::OnToolsFormatQuick() {}
void AppDelegate::OnToolsEjectDisc() {}
void AppDelegate::OnToolsLoadDisc() {}
void AppDelegate::OnToolsDiscInfo() {}
