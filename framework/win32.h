// The Windows headers as the framework and the windows include them.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The framework calls the wide-character functions by their full names. The generic macros would
// otherwise rename members of our own classes that share those names.
#undef AppendMenu
#undef GetWindowText
#undef LoadIcon
#undef LoadString
#undef MessageBox
#undef SendMessage
#undef SetWindowText
