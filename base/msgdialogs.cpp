/*
 * Decodes message-box flag words into button lists and default buttons, and passes every box on to
 * the PlatformServices instance, which shows and answers it.
 */
#include "base/msgdialogs.h"

#include "base/platformservices.h"

QList<int> MsgBoxButtons(unsigned flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int MsgBoxDefaultButton(unsigned flags)
{
    const QList<int> buttons = MsgBoxButtons(flags);
    // The default-button bits count from zero after the shift: with MB_YESNO, MB_DEFBUTTON2
    // (0x100) gives index 1 and so IDNO, while MB_DEFBUTTON3 gives index 2, past the two buttons,
    // and falls back to IDYES.
    const qsizetype index = (flags & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons.at(index) : buttons.first();
}

void WinMsgBox(const QString &text, const QString &caption, QWidget *owner, unsigned flags)
{
    PlatformServices::instance().messageBox(text, caption, owner, flags);
}

void WinMsgWarning(const QString &text, const QString &caption, QWidget *owner)
{
    WinMsgBox(text, caption, owner, MB_ICONWARNING | MB_OK);
}

int WinMsgQuestion(const QString &text, const QString &caption, QWidget *owner, unsigned buttons)
{
    return PlatformServices::instance().messageBox(text, caption, owner, buttons | MB_ICONQUESTION);
}
