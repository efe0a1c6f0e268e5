/*
 * Pushes a change of language or visual style to the program's global window pointers, passing
 * over those that are null. A language change only calls into the windows, whereas a style change
 * first goes through SwitchVisualStyle, which settles the style, records it in AppParams and
 * returns its name. That returned name, not the requested one, is what the windows are coloured
 * with.
 */
#include "app/mainwindow/windowlooks.h"

#include "app/mainwindow/formcmdline.h"
#include "app/mainwindow/formmain.h"
#include "app/mainwindow/formoptions.h"
#include "app/windows/formabout.h"
#include "app/windows/formcheckupdate.h"
#include "app/windows/formlistfileedit.h"
#include "app/windows/formtoolsinfo.h"
#include "core/appstate.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "core/stylecolors.h"
#include "core/visualstyles.h"
#include "fileinfo/formfileinfo.h"

#include <cstdio>

namespace {

template <typename TForm, typename Work>
void ifExists(TForm *form, Work work)
{
    if (form)
        work(*form);
}

// Calls SetStyleColors of the window when it exists.
template <typename TForm>
void recolour(TForm *form, const QString &styleName)
{
    if (form)
        form->SetStyleColors(styleName);
}

} // namespace

void ApplyLanguageToAllWindows()
{
    ifExists(FormOptions, [](TFormOptions &form) { form.SetLang(); });
    ifExists(FormMain, [](TFormMain &form) {
        form.SetLang();
        // Runs after SetLang, so the footer is worked out with the new texts in place.
        form.CalcFooter();
    });
    ifExists(FormProgress, [](TFormProgress &form) { form.SetLang(); });
    ifExists(FormAbout, [](TFormAbout &form) { form.SetLang(); });
    ifExists(FormErrors, [](TFormErrors &form) { form.SetLang(); });
    ifExists(FormFileInfo, [](TFormFileInfo &form) { form.SetLang(); });
    ifExists(FormCmdLine, [](TFormCmdLine &form) { form.SetLang(); });
    ifExists(FormListFileEdit, [](TFormListFileEdit &form) { form.SetLang(); });
    ifExists(FormToolsInfo, [](TFormToolsInfo &form) { form.SetLang(); });
    ifExists(FormCheckUpdate, [](TFormCheckUpdate &form) { form.SetLang(); });
}

QString SwitchVisualStyle(const QString &styleName)
{
    // An empty name, or a run without VisualStyles, skips the switch below; the name is then still
    // recorded and returned as given.
    QString inEffect = styleName;
    if (VisualStyles && !styleName.isEmpty()) {
        if (VisualStyles->GetStyleIndex(styleName) >= 0)
            VisualStyles->SetStyle(styleName);
        else
            VisualStyles->SetWindowsStyle();
        // Read back instead of assumed, so the record holds the name of the style that is really
        // active, in that style's own spelling.
        inEffect = VisualStyles->ActiveStyle.Name;
        // Letter case is ignored: asking for "dark" and getting "Dark" is no mismatch and prints
        // nothing.
        if (inEffect.compare(styleName, Qt::CaseInsensitive) != 0)
            std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("The visual style \"") + styleName
                                                     + QStringLiteral("\" is not in the styles folder: the look stays \"")
                                                     + inEffect + QStringLiteral("\".")));
    }
    // Both fields are set from the same name, so they agree, and before ApplyStyleToAllWindows
    // recolours the first window.
    AppParams.StyleName = inEffect;
    AppParams.DarkStyle = IsDarkStyle(inEffect);
    return inEffect;
}

void ApplyStyleToAllWindows(const QString &styleName)
{
    const QString name = SwitchVisualStyle(styleName);
    recolour(FormOptions, name);
    recolour(FormMain, name);
    recolour(FormFileInfo, name);
    recolour(FormProgress, name);
    recolour(FormErrors, name);
    recolour(FormAbout, name);
    recolour(FormListFileEdit, name);
    recolour(FormToolsInfo, name);
    recolour(FormCheckUpdate, name);
    recolour(FormCmdLine, name);
}

QStringList VisualStyleNames()
{
    return VisualStyles ? VisualStyles->StyleNames() : QStringList();
}
