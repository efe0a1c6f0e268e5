#pragma once

#include "components/htmltextparams.h"
#include "components/htmltexttokens.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <optional>
#include <vector>

// A link of the marked-up label: its target (the A tag's parameter) and its visible text.
struct TQHLinkData
{
    QString Target;
    QString Text;
};
using TQHLinkDataList = std::vector<TQHLinkData>;

// The kinds of laid-out words (TQHWord::TagID).
enum TQHWordKind : int {
    wkText = -1, wkRule = 10, wkLineColor = 11, wkBullet1 = 12, wkBullet2 = 13, wkImage = 14,
    wkBodyBackground = 15, wkLine = 20
};

// One laid-out word: its place in the label's bitmap and everything needed to paint it. Text
// is drawn against the bottom of Rect. Image, band, line and body-background words have a right
// edge of 0 (their painting reaches to the bitmap's edge or takes the image's size).
struct TQHWord
{
    TRect Rect;
    QString Text;        // text, bullet text or image reference
    int Group = 0;       // alignment group
    TAlignment Align = taLeftJustify;
    QFont Font;
    TColor FontColor = clWindowText;
    TColor BColor = clNone;
    bool Link = false;
    int LinkID = -1;
    bool Space = false;
    bool Hover = false;
    TColor ExtraColor = clNone;
    int TagID = wkText;
};
using TQHWordList = std::vector<TQHWord>;

// What a layout made: the words, the links, and the size and line count of the text.
struct TQHLayout
{
    TQHWordList Words;
    TQHLinkDataList Links;
    int CalcWidth = 0;  // the widest line, plus the margins when they are enabled
    int CalcHeight = 0;
    int Lines = 0;
};

// Lays out the tokens of a marked-up text into words for a bitmap of bitmapWidth pixels, measuring
// with the fonts' metrics, then moves the words of centred and right-aligned groups. One pass over
// the tokens and one over the words, so the time grows with the text's length. Every coordinate
// stays within MaxLayoutCoordinate (markuplimits.h): a word beyond it holds at the edge.
class TBuilder
{
public:
    TBuilder(const TQHTextOptions &options, int bitmapWidth);

    [[nodiscard]] TQHLayout Build(const TListToken &tokens);

private:
    template<typename T>
    struct TListStack
    {
        std::vector<T> items;
        void push(const T &value) { items.push_back(value); }
        void pop()
        {
            if (items.size() > 1)
                items.pop_back();
        }
        [[nodiscard]] T top() const { return items.back(); }
    };

    void reset();
    void buildToken(const TListToken &tokens, size_t index);
    void applyStyleStack(TListStack<bool> &stack, bool opening);
    // The font style becomes the tops of the four style stacks.
    void restoreStyle();
    void applyFont();
    void openHeader(int level);
    void closeHeader(int level);
    void closeScript();
    void addRule(int param);
    void addListItem(const TToken &token, int level);
    void closeLink(const TListToken &tokens, size_t closeIndex);
    void addTextWord(const TToken &token);
    void newLine();
    [[nodiscard]] TQHWord &addWord(int tagID, const QString &text, const TRect &rect);
    // The y that lies height below the line's top, within the coordinates.
    [[nodiscard]] int below(qint64 height) const;
    [[nodiscard]] const TQHTagHeaderParams &headerParams(int level) const;
    // The first open header, header 1 first; null outside headers.
    [[nodiscard]] const TQHTagHeaderParams *openHeaderParams() const;
    [[nodiscard]] int scriptBaseSize() const;
    [[nodiscard]] const QFontMetrics &metrics();
    [[nodiscard]] int lineBreakLimit() const;
    void checkAlign();

    const TQHTextOptions &m_options;
    int m_bitmapWidth;
    TQHLayout m_layout;
    std::vector<int> m_groupBounds;

    TFont m_font;
    QFont m_qfont;
    std::optional<QFontMetrics> m_metrics;
    TListStack<bool> m_bold, m_italic, m_underline, m_strike;
    TListStack<QString> m_fontName;
    TListStack<int> m_fontSize;
    TListStack<TColor> m_fontColor, m_backColor;
    TListStack<TAlignment> m_align;
    TColor m_currentBackColor = clNone;
    TAlignment m_currentAlign = taLeftJustify;

    int m_x = 0;
    int m_y = 0;
    int m_lineHeight = 0;
    int m_widest = 0;
    bool m_floatTab = false;
    int m_floatTabPos = 0;
    bool m_listItem1 = false;
    bool m_listItem2 = false;
    int m_linkIndex = -1;
    size_t m_linkStart = 0;
    bool m_header[3] = {false, false, false};
    bool m_subscript = false;
    bool m_superscript = false;
};

// The size change and vertical shift of sub- and superscript text in a font of size points.
[[nodiscard]] int SubscriptShift(int size);
[[nodiscard]] int SubscriptReduction(int size);
[[nodiscard]] int SuperscriptLift(int size);
[[nodiscard]] int SuperscriptReduction(int size);
