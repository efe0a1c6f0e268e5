/*
 * Passes a change of language or visual style on to the program's windows through their global
 * pointers, skipping those that are null. A style change is stored in AppParams before any window
 * is called, so code that a window runs in response can already read the new values there. A
 * window created after such a call gets nothing from it.
 */
#include "app/windowlooks.h"

#include "app/formabout.h"
#include "app/formcheckupdate.h"
#include "app/formcmdline.h"
#include "app/formlistfileedit.h"
#include "app/formmain.h"
#include "app/formoptions.h"
#include "app/formtoolsinfo.h"
#include "core/appstate.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "core/stylecolors.h"
#include "fileinfo/formfileinfo.h"

namespace {

// Relies on a pointer being null while its window does not exist; a pointer left behind by a
// destroyed window would pass this test and be used.
template <typename TForm, typename Work>
void ifExists(TForm *form, Work work)
{
    if (form)
        work(*form);
}

} // namespace

void ApplyLanguageToAllWindows()
{
    ifExists(FormOptions, [](TFormOptions &form) { form.SetLang(); });
    ifExists(FormMain, [](TFormMain &form) {
        // The texts come first, so that the footer is worked out with the new language in place.
        form.SetLang();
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

void ApplyStyleToAllWindows(const QString &styleName)
{
    AppParams.StyleName = styleName;
    // Derived from the same name right away, so both fields agree by the time the first window is
    // coloured.
    AppParams.DarkStyle = IsDarkStyle(styleName);
    ifExists(FormOptions, [&](TFormOptions &form) { form.SetStyleColors(styleName); });
    ifExists(FormMain, [&](TFormMain &form) { form.SetStyleColors(styleName); });
    ifExists(FormFileInfo, [&](TFormFileInfo &form) { form.SetStyleColors(styleName); });
    ifExists(FormProgress, [&](TFormProgress &form) { form.SetStyleColors(styleName); });
    ifExists(FormErrors, [&](TFormErrors &form) { form.SetStyleColors(styleName); });
    ifExists(FormAbout, [&](TFormAbout &form) { form.SetStyleColors(styleName); });
    ifExists(FormListFileEdit, [&](TFormListFileEdit &form) { form.SetStyleColors(styleName); });
    ifExists(FormToolsInfo, [&](TFormToolsInfo &form) { form.SetStyleColors(styleName); });
    ifExists(FormCheckUpdate, [&](TFormCheckUpdate &form) { form.SetStyleColors(styleName); });
}

QStringList VisualStyleNames()
{
    return {};
}
