/*
 * Turns markup tokens into words with a rectangle, font and colours. Build walks the tokens once:
 * style tags change the stacks and the current font, while text is placed at m_x, m_y and wrapped
 * by newLine. Words between two tabs or line ends form a group, whose right bound is known only
 * when the group closes, so checkAlign shifts aligned words at the very end. Coordinates are
 * summed in 64 bits where they could overflow and then clamped.
 */
#include "components/htmltextlayout.h"

#include "components/markuplimits.h"

#include <QFontInfo>

#include <algorithm>

// Added to half the reduced font's height to lower a subscript. Size 12 gives 1, so with a height
// of 14 the offset is 1 + 7 = 8 before PosYDelta. Sizes not listed, such as 10 or 18, get 0.
int SubscriptShift(int size)
{
    if (size >= 1 && size <= 8)
        return -2;
    switch (size) {
    case 9:
    case 13:
    case 14:
    case 20:
        return -1;
    case 11:
    case 12:
    case 15:
    case 16:
    case 17:
        return 1;
    case 21:
    case 22:
        return -3;
    default:
        return 0;
    }
}

int SubscriptReduction(int size)
{
    if (size >= 1 && size <= 8)
        return 1;
    if (size >= 9 && size <= 11)
        return 2;
    if (size >= 12 && size <= 14)
        return 3;
    if (size >= 15 && size <= 18)
        return 4;
    if (size >= 19 && size <= 22)
        return 5;
    if (size >= 23 && size <= 29)
        return 7;
    return 9;
}

// Negative for every size from 1 up. addTextWord subtracts it, which takes back part of the
// half-height lift: size 12 gives 1 - 6 = -5, and a height of 14 comes to -7 + 5 = -2.
int SuperscriptLift(int size)
{
    if (size >= 1 && size <= 8)
        return -2;
    if (size == 9)
        return -3;
    if (size == 10)
        return -5;
    return 1 - size / 2;
}

int SuperscriptReduction(int size)
{
    if (size >= 1 && size <= 8)
        return 1;
    if (size == 9)
        return 2;
    if (size == 10 || size == 11)
        return 3;
    if (size == 12 || size == 13)
        return 4;
    if (size == 14 || size == 15)
        return 5;
    if (size == 16 || size == 17)
        return 6;
    return size / 2 - 4;
}

TBuilder::TBuilder(const TQHTextOptions &options, int bitmapWidth) : m_options(options), m_bitmapWidth(bitmapWidth) {}

void TBuilder::reset()
{
    m_layout = TQHLayout{};
    m_groupBounds.clear();
    m_font = m_options.Font;
    const TFontStyles style = m_font.Style();
    // Each stack starts with a base value, so top() has an answer before any tag has opened.
    m_bold.items = {style.testFlag(fsBold)};
    m_italic.items = {style.testFlag(fsItalic)};
    m_underline.items = {style.testFlag(fsUnderline)};
    m_strike.items = {style.testFlag(fsStrikeOut)};
    m_fontName.items = {m_font.Name()};
    m_fontSize.items = {m_font.Size()};
    m_fontColor.items = {m_font.Color()};
    m_backColor.items = {clNone};
    m_align.items = {taLeftJustify};
    m_currentBackColor = clNone;
    m_currentAlign = taLeftJustify;
    m_x = m_y = m_lineHeight = m_widest = 0;
    m_floatTab = m_listItem1 = m_listItem2 = false;
    m_floatTabPos = 0;
    m_linkIndex = -1;
    m_header[0] = m_header[1] = m_header[2] = false;
    m_subscript = m_superscript = false;
    applyFont();
}

TQHLayout TBuilder::Build(const TListToken &tokens)
{
    reset();
    for (size_t i = 0; i < tokens.size(); ++i)
        buildToken(tokens, i);
    // Closes the last line, which adds its height and pushes the bound checkAlign needs for its
    // words. Without words nothing is added, so an empty text has height 0 and no lines.
    if (!m_layout.Words.empty())
        newLine();
    m_layout.CalcWidth =
        m_widest + m_options.InternalMargins.EffectiveLeft() + m_options.InternalMargins.EffectiveRight();
    m_layout.CalcHeight = m_y;
    checkAlign();
    return std::move(m_layout);
}

// The QFont and its metrics follow every change of the canvas font.
void TBuilder::applyFont()
{
    m_qfont = m_font.ToQFont();
    // Metrics are made again only when something is measured, so a run of style tags costs nothing
    // here. Do not hold a reference from metrics() across a font change.
    m_metrics.reset();
}

const QFontMetrics &TBuilder::metrics()
{
    if (!m_metrics)
        m_metrics.emplace(m_qfont);
    return *m_metrics;
}

void TBuilder::applyStyleStack(TListStack<bool> &stack, bool opening)
{
    if (opening)
        stack.push(true);
    else
        stack.pop();
    restoreStyle();
}

// Builds the whole style from the four stacks, so closing one tag leaves the others in force: bold
// closed inside italic stays italic.
void TBuilder::restoreStyle()
{
    TFontStyles style;
    style.setFlag(fsBold, m_bold.top());
    style.setFlag(fsItalic, m_italic.top());
    style.setFlag(fsUnderline, m_underline.top());
    style.setFlag(fsStrikeOut, m_strike.top());
    m_font.SetStyle(style);
    applyFont();
}

template<typename T>
static void pushOrPop(T &stack, bool opening, const auto &value)
{
    if (opening)
        stack.push(value);
    else
        stack.pop();
}

void TBuilder::buildToken(const TListToken &tokens, size_t index)
{
    const TToken &token = tokens[index];
    const bool opening = !token.TagClose;
    switch (token.Kind) {
    case ttBold:
        return applyStyleStack(m_bold, opening);
    case ttItalic:
        return applyStyleStack(m_italic, opening);
    case ttUnderline:
        return applyStyleStack(m_underline, opening);
    case ttStrike:
        return applyStyleStack(m_strike, opening);
    case ttFontName:
        pushOrPop(m_fontName, opening, token.Text);
        m_font.SetName(m_fontName.top());
        return applyFont();
    case ttFontSize:
        pushOrPop(m_fontSize, opening, int(token.Value));
        m_font.SetSize(m_fontSize.top());
        return applyFont();
    case ttFontColor:
        pushOrPop(m_fontColor, opening, TColor::fromInt(token.Value));
        m_font.SetColor(m_fontColor.top());
        return;
    case ttBackColor:
        pushOrPop(m_backColor, opening, TColor::fromInt(token.Value));
        m_currentBackColor = m_backColor.top();
        return;
    case ttAlignLeft:
    case ttAlignCenter:
    case ttAlignRight:
        pushOrPop(m_align, opening,
                  token.Kind == ttAlignLeft ? taLeftJustify : token.Kind == ttAlignCenter ? taCenter : taRightJustify);
        m_currentAlign = m_align.top();
        return;
    case ttTab:
    case ttTabF:
        m_x = ClampedCoordinate(token.Value);
        m_floatTab = token.Kind == ttTabF;
        m_floatTabPos = m_x;
        // The tab closes the group before it, with its own position as the bound: right-aligned
        // words before a tab at 100 end at 100.
        m_groupBounds.push_back(m_x);
        return;
    case ttBreak:
        // The flags go before newLine, which would otherwise indent the next line. A wrap inside
        // addTextWord keeps them, so wrapped lines stay under their tab or list item.
        m_floatTab = m_listItem1 = m_listItem2 = false;
        return newLine();
    case ttLink:
        if (opening) {
            // The index of this entry becomes the LinkID of the words that follow. Text stays
            // empty until closeLink gathers it.
            m_layout.Links.push_back(TQHLinkData{token.Text, QString()});
            m_linkIndex = int(m_layout.Links.size()) - 1;
            m_linkStart = index;
        } else {
            closeLink(tokens, index);
        }
        return;
    case ttHorizontalLine:
        return addRule(token.Value);
    case ttHeader1:
    case ttHeader2:
    case ttHeader3: {
        const int level = token.Kind - ttHeader1;
        return opening ? openHeader(level) : closeHeader(level);
    }
    case ttLineColor: {
        TQHWord &word = addWord(wkLineColor, QString(), TRect{m_x, m_y, 0, below(metrics().height())});
        word.ExtraColor = TColor::fromInt(token.Value);
        return;
    }
    case ttListItem:
        return addListItem(token, 1);
    case ttListItem2:
        return addListItem(token, 2);
    case ttImage:
        (void)addWord(wkImage, token.Text, TRect{m_x, m_y, 0, m_y});
        return;
    case ttBodyBackgroundColor:
        addWord(wkBodyBackground, QString(), TRect{m_x, m_y, 0, 0}).ExtraColor = TColor::fromInt(token.Value);
        return;
    case ttLine:
        addWord(wkLine, QString(), TRect{m_x, m_y, 0, 0}).ExtraColor = TColor::fromInt(token.Value);
        return;
    case ttSubscript:
    case ttSuperscript:
        (token.Kind == ttSubscript ? m_subscript : m_superscript) = opening;
        if (!opening)
            closeScript();
        return;
    case ttText:
    case ttSpace:
    case ttInvalid:
        return addTextWord(token);
    }
}

const TQHTagHeaderParams *TBuilder::openHeaderParams() const
{
    for (int level = 0; level < 3; ++level) {
        if (m_header[level])
            return &headerParams(level);
    }
    return nullptr;
}

const TQHTagHeaderParams &TBuilder::headerParams(int level) const
{
    const TQHTagHeaderParams *headers[] = {&m_options.TagH1Params, &m_options.TagH2Params, &m_options.TagH3Params};
    return *headers[level];
}

void TBuilder::openHeader(int level)
{
    m_header[level] = true;
    const TQHTagHeaderParams &header = headerParams(level);
    // The header's font replaces the current one without touching the stacks, which keep the
    // surrounding values for closeHeader.
    m_font = header.Font();
    applyFont();
    m_currentAlign = header.Alignment();
    if (!header.Transparent())
        m_currentBackColor = header.BackgroundColor();
    // An empty word gives the line the header font's height even if no text follows.
    addTextWord(TToken{ttText, false, QString(), 0});
}

void TBuilder::closeHeader(int level)
{
    m_header[level] = false;
    m_font.SetColor(m_fontColor.top());
    m_font.SetSize(m_fontSize.top());
    m_font.SetName(m_fontName.top());
    m_currentBackColor = m_backColor.top();
    m_currentAlign = m_align.top();
    // Comes last because it also calls applyFont, which carries the size and name set above into
    // m_qfont.
    restoreStyle();
}

void TBuilder::closeScript()
{
    // Inside a header the size to return to is the header font's own, which is not on the size
    // stack.
    if (const TQHTagHeaderParams *header = openHeaderParams())
        m_font = header->Font();
    else
        m_font.SetSize(m_fontSize.top());
    applyFont();
}

// The rule's right edge is the width the parameter gives; it takes no room in the line.
void TBuilder::addRule(int param)
{
    // A positive parameter is a width, zero or less is counted from the bitmap's width. With a
    // bitmap of 200 and margins of 5 and 3, 0 gives 200, -20 gives 182 and 50 gives 52.
    qint64 width = param > 0 ? param : qint64(m_bitmapWidth) + param;
    if (param != 0)
        width += m_options.InternalMargins.EffectiveLeft() - m_options.InternalMargins.EffectiveRight();
    const int left = m_floatTab ? m_floatTabPos : m_x;
    (void)addWord(wkRule, QString(), TRect{left, m_y, ClampedCoordinate(width), below(metrics().height())});
    m_groupBounds.push_back(m_bitmapWidth);
    ++m_layout.Lines;
}

void TBuilder::addListItem(const TToken &token, int level)
{
    const TQHTagLIParams &params = level == 1 ? m_options.TagLIParams : m_options.TagLI2Params;
    m_x = ClampedCoordinate(params.Margin());
    (void)addWord(level == 1 ? wkBullet1 : wkBullet2, token.Text,
                  TRect{m_x, m_y, ClampedCoordinate(qint64(m_x) + metrics().horizontalAdvance(token.Text)),
                        below(metrics().height())});
    (level == 1 ? m_listItem1 : m_listItem2) = true;
    // Closes the bullet's group, so that aligning the item's text does not count the bullet.
    m_groupBounds.push_back(m_x);
}

void TBuilder::closeLink(const TListToken &tokens, size_t closeIndex)
{
    if (m_linkIndex < 0)
        return;
    QString text;
    // Joins the words and spaces between the two tags; style tags in between add nothing to the
    // link's text.
    for (size_t i = m_linkStart + 1; i < closeIndex; ++i) {
        if (tokens[i].Kind == ttText || tokens[i].Kind == ttSpace)
            text += tokens[i].Text;
    }
    m_layout.Links[size_t(m_linkIndex)].Text = text;
    m_linkIndex = -1;
}

// Gives the size before any script reduction. Reading m_font.Size() instead would shrink each
// further word of the same script, since addTextWord has already reduced that font.
int TBuilder::scriptBaseSize() const
{
    const TQHTagHeaderParams *header = openHeaderParams();
    const TFont &font = header ? header->Font() : m_options.Font;
    const int size = header ? font.Size() : m_fontSize.top();
    // A size in pixels (negative) counts by the points it comes to.
    return size > 0 ? size : std::max(1, QFontInfo(font.ToQFont()).pointSize());
}

int TBuilder::lineBreakLimit() const
{
    if (!m_options.AutoWidth)
        return m_bitmapWidth;
    // A negative result means no limit, so with AutoWidth on and no MaxWidth lines end only at
    // breaks.
    return m_options.MaxWidth > 0 ? m_options.MaxWidth : -1;
}

void TBuilder::addTextWord(const TToken &token)
{
    int offset = 0;
    if (m_subscript || m_superscript) {
        const int s = scriptBaseSize();
        const TQHTagScriptParams &params = m_subscript ? m_options.TagSUBParams : m_options.TagSUPParams;
        const int reduction = m_subscript ? SubscriptReduction(s) : SuperscriptReduction(s);
        // At size 12 with no delta a subscript gets 12 - 3 = 9 and a superscript 12 - 4 = 8. The
        // floor of 1 matters at size 1, where the reduction alone would give 0.
        const int size = std::max(1, s + params.FontSizeDelta() - reduction);
        if (m_font.Size() != size) {
            m_font.SetSize(size);
            applyFont();
        }
        const int h = metrics().height();
        // A positive offset moves the word down. A positive PosYDelta therefore lowers a subscript
        // but raises a superscript.
        offset = m_subscript ? SubscriptShift(s) + params.PosYDelta() + h / 2
                             : -(h / 2) - (SuperscriptLift(s) + params.PosYDelta());
    }
    const QString text = token.Kind == ttInvalid ? QStringLiteral("<?>") : token.Kind == ttSpace ? QStringLiteral(" ")
                                                                                                 : token.Text;
    const int w = ClampedCoordinate(qint64(metrics().horizontalAdvance(text)) + m_options.ExtraWordSpacing);
    const int t = metrics().height();
    const int limit = lineBreakLimit();
    // With a limit of 100, a word 20 wide at x 90 goes to the next line. A space just before it is
    // removed first, so that it does not count in the widest line or in right alignment. A word
    // wider than the limit is not cut and runs past it.
    if (limit >= 0 && qint64(m_x) + w > limit) {
        if (!m_layout.Words.empty() && m_layout.Words.back().Space) {
            m_x -= RectWidth(m_layout.Words.back().Rect);
            m_layout.Words.pop_back();
        }
        newLine();
        if (token.Kind == ttSpace)
            return;
    }
    // Must follow the wrap, since newLine sets the height back to 0. The script offset is left
    // out, so scripts do not make a line taller.
    m_lineHeight = std::max(m_lineHeight, t);
    const int right = ClampedCoordinate(qint64(m_x) + w);
    TQHWord &word = addWord(wkText, text, TRect{m_x, m_y, right, below(qint64(t) + offset)});
    word.Space = token.Kind == ttSpace;
    m_x = right;
}

void TBuilder::newLine()
{
    // A line without text is as tall as the current font.
    if (m_lineHeight == 0)
        m_lineHeight = metrics().height();
    m_y = below(qint64(m_lineHeight) + m_options.ExtraLineSpacing);
    m_lineHeight = 0;
    m_widest = std::max(m_widest, m_x);
    m_x = 0;
    // Later tests win: a level 2 item's margin replaces that of level 1, and either replaces the
    // floating tab.
    if (m_floatTab)
        m_x = m_floatTabPos;
    if (m_listItem1)
        m_x = ClampedCoordinate(m_options.TagLIParams.Margin());
    if (m_listItem2)
        m_x = ClampedCoordinate(m_options.TagLI2Params.Margin());
    m_groupBounds.push_back(m_bitmapWidth);
    ++m_layout.Lines;
}

int TBuilder::below(qint64 height) const
{
    return ClampedCoordinate(m_y + height);
}

TQHWord &TBuilder::addWord(int tagID, const QString &text, const TRect &rect)
{
    TQHWord &word = m_layout.Words.emplace_back();
    word.Rect = rect;
    word.Text = text;
    // The number of bounds closed so far is also the index of the next bound to be pushed, the one
    // that will close this word's group.
    word.Group = int(m_groupBounds.size());
    word.Align = m_currentAlign;
    word.Font = m_qfont;
    word.FontColor = m_font.Color();
    word.BColor = m_currentBackColor;
    word.Link = m_linkIndex >= 0;
    word.LinkID = m_linkIndex;
    word.TagID = tagID;
    return word;
}

// Each group's words move together so that the group ends at its bound (right) or sits in the
// middle before it (centre).
void TBuilder::checkAlign()
{
    // All groups are measured before a word moves, because the shifts change the very rectangles
    // measured here. An edge is the first word's left plus the widths of the group's words.
    std::vector<qint64> rightEdges(m_groupBounds.size() + 1, 0);
    std::vector<bool> started(rightEdges.size(), false);
    for (const TQHWord &word : m_layout.Words) {
        const size_t group = size_t(word.Group);
        if (!started[group]) {
            started[group] = true;
            rightEdges[group] = word.Rect.Left;
        }
        rightEdges[group] += word.Rect.Right - word.Rect.Left;
    }
    for (TQHWord &word : m_layout.Words) {
        if (word.Align == taLeftJustify || size_t(word.Group) >= m_groupBounds.size())
            continue;
        // With a bound of 200 and words 60 and 40 wide from x 0, the edge is 100 and the room 100:
        // right-aligned words move by 100, centred ones by 50. Text wider than its room gives a
        // negative shift to the left.
        const qint64 room = m_groupBounds[size_t(word.Group)] - rightEdges[size_t(word.Group)];
        const qint64 shift = word.Align == taRightJustify ? room : room / 2;
        word.Rect.Left = ClampedCoordinate(word.Rect.Left + shift);
        word.Rect.Right = ClampedCoordinate(word.Rect.Right + shift);
    }
}
