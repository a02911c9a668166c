// Commands whose work is still being built: the window already delivers them, and they show
// nothing and change nothing until then. The burn jobs already refuse what cannot be burnt.

#include "app/AppDelegate.h"


void AppDelegate::Burn_Audio_CD() { passesMediumChecks(Caller::Burn_Audio_CD); }
void AppDelegate::Burn_Audio_MP3_CD() { passesMediumChecks(Caller::Burn_Audio_MP3_CD); }
void AppDelegate::Burn_Audio_MP3_DVD() { passesMediumChecks(Caller::Burn_Audio_MP3_DVD); }
void AppDelegate::Burn_Video_DVD() { passesMediumChecks(Caller::Burn_Video_DVD); }
void AppDelegate::Burn_Video_Bluray() { passesMediumChecks(Caller::Burn_Video_Bluray); }
void AppDelegate::Burn_Data_CD() { passesMediumChecks(Caller::Burn_Data_CD); }
void AppDelegate::Burn_Data_DVD() { passesMediumChecks(Caller::Burn_Data_DVD); }
void AppDelegate::Burn_Data_Bluray() { passesMediumChecks(Caller::Burn_Data_Bluray); }
void AppDelegate::OnActionVideoSettings() {}
