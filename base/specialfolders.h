#pragma once

#include <QString>

// The numbers of the special folders the program asks for, with their Windows values.
inline constexpr int CSIDL_DESKTOP = 0x00;
inline constexpr int CSIDL_PERSONAL = 0x05;
inline constexpr int CSIDL_MYVIDEO = 0x0E;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 0x10;

// The user's desktop (CSIDL_DESKTOP, CSIDL_DESKTOPDIRECTORY), videos (CSIDL_MYVIDEO) or documents
// (CSIDL_PERSONAL) folder, without a trailing "/"; defaultDir for any other number or when the
// system names no such folder. The folder need not exist.
[[nodiscard]] QString GetSpecialFolder(int csidl, const QString &defaultDir);
// The desktop folder; empty when there is none.
[[nodiscard]] QString GetDesktopDir();

// True for a folder or a link to one.
[[nodiscard]] bool DirExists(const QString &dir);
