#pragma once

#include <QList>
#include <QString>

class QWidget;

// Message box flags and button identifiers. The values are the classic message-box ones, so
// flags read from older code and settings keep their meaning.
// Buttons (one of, low four bits).
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;
// Icon (one of).
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_ICONMASK = 0xF0;
// Default button (one of): the first, second, third or fourth button of the set.
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFBUTTON4 = 0x300;
inline constexpr unsigned MB_DEFMASK = 0xF00;
// Modality is accepted for compatibility; every box is modal to the application here.
inline constexpr unsigned MB_APPLMODAL = 0x0000;
inline constexpr unsigned MB_SYSTEMMODAL = 0x1000;
inline constexpr unsigned MB_TASKMODAL = 0x2000;
// The box stays above other windows.
inline constexpr unsigned MB_TOPMOST = 0x40000;

// Identifiers of the pressed button.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The button identifiers of the flags' button set, in the order they are shown. An unknown set
// shows OK alone.
[[nodiscard]] QList<int> MsgBoxButtons(unsigned flags);
// The identifier of the flags' default button; a default beyond the set's last button means the
// first, as it always has. This is also the answer of a box that cannot be shown.
[[nodiscard]] int MsgBoxDefaultButton(unsigned flags);

// Message boxes owned by owner (which may be null); each waits for the user. They go through
// PlatformServices, so tests answer them with a fake.
// The box with exactly the given flags (buttons, icon, default button, topmost).
void WinMsgBox(const QString &text, const QString &caption, QWidget *owner, unsigned flags);
// The box with the warning icon and an OK button.
void WinMsgWarning(const QString &text, const QString &caption, QWidget *owner);
// The box with the question icon added to buttons; returns the ID* of the pressed button.
[[nodiscard]] int WinMsgQuestion(const QString &text, const QString &caption, QWidget *owner, unsigned buttons);
