// The text statics of the question pane (the question, the answers, the result message and the
// report). A static wraps its text at its own width exactly as MeasureTextHeight counts the
// lines, so a box measured for a text always holds it. It reports clicks, and shows the font a
// font record gives it.
#pragma once

#include <QFont>
#include <QLabel>

#include "core/style/FontRecord.h"

namespace kvalitor {

// A logical-font description as a Qt font: a negative height is the character height in pixels,
// a positive one the cell height; weight 0 is normal. A face the machine lacks is taken by the
// font matcher's nearest stand-in (Liberation Serif for Times New Roman).
QFont ToQFont(const LOGFONT& description);
// 0x00BBGGRR as a colour.
QColor ToQColor(COLORREF colour);

// The number of lines `text` takes at `width` pixels in `font`: breaks at line feeds, wraps at
// word boundaries, and breaks a word longer than the width. An empty text takes one line.
int WrappedLineCount(const QString& text, const QFont& font, int width);
// The height of one line and the external leading (never negative) of `font`.
int LineHeight(const QFont& font);
int ExternalLeading(const QFont& font);

class TextStatic : public QLabel, public FontWindow {
    Q_OBJECT
public:
    explicit TextStatic(const QString& text, QWidget* parent = nullptr);

    void SetTextColour(const QColor& colour);
    QColor TextColour() const;

    // FontWindow: show the description the record was last built from.
    void SetFont(const FontRecord& font) override;

signals:
    // A click released over the static, or Space / Enter while it has the focus.
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool pressed = false;
};

} // namespace kvalitor
