// Commands whose work is still being built: the window already delivers them, and they show
// nothing and change nothing until then. The burn jobs already refuse what cannot be burnt.

#include "app/AppDelegate.h"


