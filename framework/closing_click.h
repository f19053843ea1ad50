// The click that closes a modal window ends there: it never goes on to the window beneath.
#pragma once

#include "win32.h"

// A double click on a dialog's button closes the dialog with its first click, and its second
// would press whatever lies under the cursor in the owner ("Beenden", say). Called when a modal
// window has closed: from then on the mouse buttons' messages of the click that closed it are
// dropped, that is every press and release near the point where it closed, each within the
// double-click time of the one before, as the system counts a double or triple click.
void IgnoreRestOfClosingClick();
