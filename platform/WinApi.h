// The few system calls the logic makes, under the names it uses, routed to the backends.
#pragma once

#include <cstdint>

using LCID = std::uint32_t;
using LCTYPE = std::uint32_t;

inline constexpr unsigned MB_OK = 0x00000000;
inline constexpr unsigned MB_ICONERROR = 0x00000010;
inline constexpr LCTYPE LOCALE_SDECIMAL = 0x0000000E;
inline constexpr unsigned CF_TEXT = 1;

// Shows a modal message box; returns 1 (OK) when the user has closed it.
int MessageBoxA(void* ownerWindow, const char* text, const char* caption, unsigned type);

LCID GetUserDefaultLCID();

// Copies the locale's decimal separator into buffer (zero-terminated, at most size bytes) and
// returns the number of bytes written, terminator included; 0 when the locale cannot be read.
int GetLocaleInfoA(LCID locale, LCTYPE type, char* buffer, int size);
