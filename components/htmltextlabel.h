#pragma once

#include "components/htmltextlayout.h"
#include "components/htmltextparams.h"
#include "components/vypcontrol.h"

#include "base/tcolor.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// A link event: the link's index in Links() and its data.
using TQHEvLink = std::function<void(void *sender, int linkID, const TQHLinkData &linkData)>;
// A link click: Handled set by the handler keeps the label from opening the link.
using TQHEvLinkClick = std::function<void(void *sender, int linkID, const TQHLinkData &linkData, bool &handled)>;

// Whether a click may hand the link target to the desktop: only http, https, mailto and file
// addresses are opened; "javascript:", other schemes and texts without a scheme never are.
[[nodiscard]] bool IsOpenableLinkTarget(const QString &target);

// A label that shows a text marked up with short tags (htmltexttokens.h): fonts, colours,
// alignment, tab stops, lists, headers, rules, coloured bands, images, sub- and superscript and
// links that react to the mouse. Every change of the text or of a setting that shapes the layout
// rebuilds the layout (htmltextlayout.h) and repaints; a colour change only repaints.
// A rebuild forgets the link under the mouse (OnLinkLeave tells), so a click can never act on a
// link of an earlier text. A click on a link raises OnLinkClick and then, unless handled and
// while AutoOpenLink is on, opens an openable target through the platform seam; a refused or
// failed open is told in a message box.
class TQmHTMLText2 : public TVypControl<QWidget>
{
    Q_OBJECT

public:
    explicit TQmHTMLText2(QWidget *parent = nullptr);

    [[nodiscard]] QString Text() const { return m_text; }
    void SetText(const QString &value);
    [[nodiscard]] const TFont &Font() const { return m_options.Font; }
    void SetFont(const TFont &value) { m_options.Font.Assign(value); }
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);

    [[nodiscard]] bool AutoWidth() const { return m_options.AutoWidth; }
    void SetAutoWidth(bool value);
    [[nodiscard]] bool AutoHeight() const { return m_autoHeight; }
    void SetAutoHeight(bool value);
    [[nodiscard]] int MaxWidth() const { return m_options.MaxWidth; }
    void SetMaxWidth(int value);
    [[nodiscard]] TQHVerticalAlignment VerticalAlignment() const { return m_verticalAlignment; }
    void SetVerticalAlignment(TQHVerticalAlignment value);
    [[nodiscard]] qint8 ExtraLineSpacing() const { return m_options.ExtraLineSpacing; }
    void SetExtraLineSpacing(qint8 value);
    [[nodiscard]] quint8 ExtraWordSpacing() const { return m_options.ExtraWordSpacing; }
    void SetExtraWordSpacing(quint8 value);
    [[nodiscard]] bool AutoOpenLink() const { return m_autoOpenLink; }
    void SetAutoOpenLink(bool value) { m_autoOpenLink = value; }
    [[nodiscard]] QString TagStr() const { return m_tagStr; }
    void SetTagStr(const QString &value) { m_tagStr = value; }

    // The owned parameter objects; a change of any of them rebuilds.
    [[nodiscard]] TQHStyleLinkProp &StyleLinkNormal() { return m_styleLinkNormal; }
    [[nodiscard]] TQHStyleLinkProp &StyleLinkHover() { return m_styleLinkHover; }
    [[nodiscard]] TQHTagHRParams &TagHRParams() { return m_options.TagHRParams; }
    [[nodiscard]] TQHTagHeaderParams &TagH1Params() { return m_options.TagH1Params; }
    [[nodiscard]] TQHTagHeaderParams &TagH2Params() { return m_options.TagH2Params; }
    [[nodiscard]] TQHTagHeaderParams &TagH3Params() { return m_options.TagH3Params; }
    [[nodiscard]] TQHTagLIParams &TagLIParams() { return m_options.TagLIParams; }
    [[nodiscard]] TQHTagLIParams &TagLI2Params() { return m_options.TagLI2Params; }
    [[nodiscard]] TQHTagScriptParams &TagSUBParams() { return m_options.TagSUBParams; }
    [[nodiscard]] TQHTagScriptParams &TagSUPParams() { return m_options.TagSUPParams; }
    [[nodiscard]] TQHInternalMargins &InternalMargins() { return m_options.InternalMargins; }
    [[nodiscard]] TQHBorder &Border() { return m_border; }

    // The numbered images of IMG tags; an IMG reference that is no number names a PNG file.
    [[nodiscard]] const QList<QImage> &PngCollection() const { return m_pngCollection; }
    void SetPngCollection(const QList<QImage> &images);
    // The collection's image Index, or a null image outside 0..Count-1.
    [[nodiscard]] QImage GetPngImage(int index) const;
    // The PNG file's picture, or a null image when it is missing or no PNG.
    [[nodiscard]] static QImage GetPngImageFromFile(const QString &fileName);

    // The last layout.
    [[nodiscard]] int Lines() const { return m_layout.Lines; }
    [[nodiscard]] int TextWidth() const { return m_layout.CalcWidth; }
    [[nodiscard]] int TextHeight() const { return m_layout.CalcHeight; }
    [[nodiscard]] const TQHWordList &Words() const { return m_layout.Words; }
    [[nodiscard]] const TQHLinkDataList &Links() const { return m_layout.Links; }

    [[nodiscard]] bool IsLinkHover() const { return m_selectedLinkID >= 0; }
    [[nodiscard]] int SelectedLinkID() const { return m_selectedLinkID; }

    // Lays the text out again for the current width and settings, and repaints.
    void Rebuild();
    // The hover state for a point of the control ((-1, -1): the mouse left).
    void CheckMouse(int x, int y);
    // What a left click does at the current hover state: OnLinkClick, the link's opening, OnClick.
    void Click();
    // Paints the control into an image of its size.
    [[nodiscard]] QImage PaintToImage();

    TQHEvLink OnLinkEnter;
    TQHEvLink OnLinkLeave;
    TQHEvLinkClick OnLinkClick;
    TQHEvLinkClick OnLinkRightClick;
    TNotifyEvent OnClick;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void DoMouseLeave() override;

private:
    void paintTo(QPainter &painter);
    [[nodiscard]] QImage paintBitmap() const;
    void paintWord(QPainter &painter, const TQHWord &word, int bitmapWidth, int bitmapHeight) const;
    void paintText(QPainter &painter, const TQHWord &word) const;
    void paintImage(QPainter &painter, const TQHWord &word) const;
    [[nodiscard]] int bitmapWidth() const;
    [[nodiscard]] int bitmapTop() const;
    void setHoveredLink(int linkID);
    void openLink(const QString &target);
    void setLinkCursor(bool overLink);

    TQHTextOptions m_options;
    QString m_text;
    TColor m_color = clBtnFace;
    bool m_autoHeight = false;
    TQHVerticalAlignment m_verticalAlignment = vaTop;
    bool m_autoOpenLink = true;
    QString m_tagStr;
    TQHStyleLinkProp m_styleLinkNormal{tslpNormal};
    TQHStyleLinkProp m_styleLinkHover{tslpHover};
    TQHBorder m_border;
    QList<QImage> m_pngCollection;

    TQHLayout m_layout;
    std::vector<size_t> m_linkWords; // indices of the words inside links, for the mouse
    int m_selectedLinkID = -1;
    Qt::CursorShape m_ownCursor = Qt::ArrowCursor;
    bool m_settingLinkCursor = false;
    bool m_rebuilding = false;
};
