/*
 * Converts the core's logical-font and colour records into Qt terms and lays text out for both
 * measuring and painting. WrappedLineCount and TextStatic::paintEvent both use the AsParagraph and
 * LayOut steps at a given width. A height computed from the line count times the fixed spacing
 * therefore matches what is drawn. TextStatic replaces QLabel's painting with that layout. It
 * turns a left press followed by a release inside it, or Space, Return or Enter, into clicked.
 */
#include "gui/TextStatic.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace kvalitor {

namespace {

// The text as one paragraph whose line feeds are line breaks.
QString AsParagraph(const QString& text) {
    // Carriage returns are dropped so a CRLF pair gives one break. Line feeds become the Unicode
    // line separator, which QTextLayout breaks at.
    QString paragraph = text;
    paragraph.remove(QLatin1Char('\r'));
    paragraph.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return paragraph;
}

// Lays out `layout` at `width`, one line under the other at the program's line spacing.
int LayOut(QTextLayout& layout, const QFont& font, int width, Qt::Alignment alignment) {
    // Lines are placed at a count times a fixed spacing (height plus external leading), not at
    // each line's own height, so n lines always span n spacings. The width is held at 1 pixel or
    // more; a narrow box breaks inside words, as the wrap mode allows. An empty layout still
    // counts as one line.
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font);
    const int spacing = LineHeight(font) + ExternalLeading(font);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, lines * spacing));
        ++lines;
    }
    layout.endLayout();
    return std::max(1, lines);
}

} // namespace

QFont ToQFont(const LOGFONT& description) {
    QFont font;
    const std::string face = description.FaceName();
    // An empty face name leaves Qt's default family.
    if (!face.empty())
        font.setFamilies({QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()))});
    const int height = description.lfHeight;
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        // A cell height: find the character height whose line is that high.
        font.setPixelSize(height);
        // Example: a cell height of 20, where the font at 20 pixels reports a line of 24, gives
        // 20*20/24 = 16 pixels. A zero metric keeps the first guess.
        const int cell = QFontMetrics(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, height * height / cell));
    } else {
        font.setPixelSize(-FontRecord::DefaultHeight);
    }
    const int weight = description.lfWeight;
    // Zero or negative weight means normal; any other value is used as a Qt weight capped at 1000,
    // so 700 stays bold.
    font.setWeight(weight <= 0 ? QFont::Normal
                               : static_cast<QFont::Weight>(std::min(weight, 1000)));
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    return font;
}

QColor ToQColor(COLORREF colour) {
    // Red comes from bits 0–7, green from 8–15 and blue from 16–23; the top byte is ignored.
    // Example: 0x0000FF is pure red.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

int WrappedLineCount(const QString& text, const QFont& font, int width) {
    QTextLayout layout(AsParagraph(text));
    return LayOut(layout, font, width, Qt::AlignLeft);
}

int LineHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

int ExternalLeading(const QFont& font) {
    // QFontMetrics can report a negative leading; clamping it to 0 keeps the spacing from
    // shrinking below the line height.
    return std::max(0, QFontMetrics(font).leading());
}

TextStatic::TextStatic(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
}

void TextStatic::SetTextColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

QColor TextStatic::TextColour() const {
    return palette().color(QPalette::WindowText);
}

void TextStatic::SetFont(const FontRecord& font) {
    setFont(ToQFont(font.GetFont()));
    update();
}

// QLabel's own painting is skipped entirely. Only the horizontal part of the alignment reaches the
// layout, so text always starts at the top. The pen takes the disabled text colour while the
// widget is disabled.
void TextStatic::paintEvent(QPaintEvent* /*e*/) {
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    QTextLayout layout(AsParagraph(text()));
    LayOut(layout, font(), width(), alignment() & Qt::AlignHorizontal_Mask);
    layout.draw(&painter, QPointF(0, 0));
    // A static that takes the focus shows it, as a button does, with a dotted frame.
    if (hasFocus()) {
        painter.setPen(
            QPen(palette().color(QPalette::Active, QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The one-pixel adjustment keeps the right and bottom edges of the dotted frame inside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TextStatic::mousePressEvent(QMouseEvent* e) {
    // Records whether the press was the left button; a release counts as a click only if this is
    // set.
    pressed = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void TextStatic::mouseReleaseEvent(QMouseEvent* e) {
    // pressed is cleared before the base handler and the signal, so one press gives at most one
    // click. Releasing outside the rectangle cancels it.
    const bool click = pressed && e->button() == Qt::LeftButton && rect().contains(e->pos());
    pressed = false;
    QLabel::mouseReleaseEvent(e);
    if (click)
        emit clicked();
}

void TextStatic::keyPressEvent(QKeyEvent* e) {
    // These keys are consumed and never reach QLabel.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(e);
}

} // namespace kvalitor
