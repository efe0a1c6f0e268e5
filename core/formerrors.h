#pragma once

#include <QString>
#include <QWidget>

// The error-log window: the output of the failed runs of a conversion.
// It lives from the start of the program to its end in FormErrors and only hides when closed.
class TFormErrors : public QWidget
{
    Q_OBJECT
public:
    explicit TFormErrors(QWidget *parent = nullptr);

    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the colours of the visual style; the window holds no coloured control yet.
    void SetStyleColors(const QString &styleName);
};

extern TFormErrors *FormErrors;
