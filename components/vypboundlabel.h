#pragma once

#include "components/notifyevent.h"

#include <QLabel>
#include <QPointer>
#include <QString>

// A label that belongs to another control (its owner), which creates it, places it and
// deletes it. The label lives beside its owner: it is created in the owner's parent widget
// (when there is one), and only the owner moves it; Left and Top are read-only here.
// The label sizes itself to its text (keeping its width when it wraps words) whenever what it
// shows changes (the caption, the font, and the label setters below), then calls
// OnAdjustBounds(this) so the owner can place it. Those setters hide QLabel's, which are not
// virtual: a call made through a QLabel pointer does not adjust the bounds.
class TVypControlBoundLabel : public QLabel
{
    Q_OBJECT

public:
    // The object name becomes name; the caption the owner's object name (empty without owner).
    explicit TVypControlBoundLabel(QWidget *owner, const QString &name = QStringLiteral("SubLabel"));

    [[nodiscard]] QWidget *Owner() const { return m_owner; }

    [[nodiscard]] QString Caption() const { return text(); }
    void SetCaption(const QString &value);

    [[nodiscard]] int Left() const { return x(); }
    [[nodiscard]] int Top() const { return y(); }
    [[nodiscard]] int Width() const { return width(); }
    void SetWidth(int value);
    [[nodiscard]] int Height() const { return height(); }
    void SetHeight(int value);

    // Fits the label to its text, then reports OnAdjustBounds(this).
    void AdjustBounds();

    // QLabel's setters of what the label shows, each followed by AdjustBounds.
    void setWordWrap(bool on);
    void setIndent(int indent);
    void setMargin(int margin);
    void setTextFormat(Qt::TextFormat format);

    TNotifyEvent OnAdjustBounds;

public Q_SLOTS:
    void setText(const QString &text);
    void setNum(int number);
    void setNum(double number);
    void clear();

protected:
    void changeEvent(QEvent *event) override;

private:
    QPointer<QWidget> m_owner;
};
