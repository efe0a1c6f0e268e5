#pragma once

#include "fileinfo/hexeditor/hexclipboard.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

// The dialog that chooses one of several offered clipboard formats, with a check box that reads
// text as hexadecimal digits.
class TFormatSelDialog : public QDialog
{
    Q_OBJECT

public:
    TFormatSelDialog(QWidget *parent, const std::vector<HexClipFormat> &formats, int preselected, bool hexText);

    [[nodiscard]] int chosenIndex() const;
    [[nodiscard]] bool hexText() const;

    // Shows the dialog modally: the index chosen, or -1 when cancelled.
    static int choose(QWidget *owner, const std::vector<HexClipFormat> &formats, int preselected, bool &hexText);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateCheckBox();

    std::vector<HexClipFormat> m_formats;
    QListWidget *m_list;
    QCheckBox *m_hexText;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
