/*
 * Builds the question pane as a scroll area over one canvas widget. The canvas is sized on its own
 * and the scroll bars follow it. Every control of the pane is created as a child of the canvas,
 * then tagged with its resource id and hidden through `Hidden`. Apart from the text, icon and wrap
 * settings made here, the controls get no geometry in this file.
 */
#include "gui/CFormLeft.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "gui/Images.h"
#include "gui/ResourceIds.h"

namespace kvalitor {

namespace {

// Tags `widget` with `id`, hides it and hands back the same pointer. Creating, tagging and hiding
// then fit in one assignment, and the template keeps the caller's concrete type, so calls like
// `setWordWrap` still work on the result.
template <typename T> T* Hidden(T* widget, int id) {
    res::SetId(widget, id);
    widget->hide();
    return widget;
}

} // namespace

CFormLeft::CFormLeft(QWidget* parent) : QScrollArea(parent) {
    res::SetId(this, res::DlgFormLeft);
    setFocusPolicy(Qt::StrongFocus);
    // The canvas keeps the size it is given instead of following the viewport, so scroll bars
    // appear whenever the canvas is larger than the visible area.
    setWidgetResizable(false);
    canvas = new QWidget;
    // A small starting size until the canvas is resized.
    canvas->resize(30, 30);
    setWidget(canvas);

    resultMessage =
        Hidden(new QLabel(tr("Message about result and ..."), canvas), res::CtlResultMessage);
    resultMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    resultMessage->setWordWrap(true);
    severalTrue = Hidden(new QCheckBox(canvas), res::CtlSeveralTrue);
    questionText = Hidden(new QLabel(tr("Question"), canvas), res::CtlQuestionText);
    questionText->setWordWrap(true);
    editPicture = Hidden(new QPushButton(canvas), res::CtlEditPicture);
    editPicture->setAccessibleName(tr("Picture"));
    editPicture->setToolTip(tr("Picture"));
    editPicture->setIcon(QIcon(images::LoadBitmap(res::BmpNoPicture)));
    // The button's icon area matches the bitmap's own size, so the picture is neither scaled nor
    // cropped.
    editPicture->setIconSize(images::BitmapSize(res::BmpNoPicture));
    addAnswer = Hidden(new QPushButton(tr("Add"), canvas), res::CtlAddAnswer);
    showPicture = Hidden(new QPushButton(tr("Picture"), canvas), res::CtlShowPicture);
    // Checkable, so the button stays down while the picture is shown and toggles on each click.
    showPicture->setCheckable(true);
    picture = Hidden(new QLabel(canvas), res::CtlPicture);
    reportText = Hidden(new QLabel(tr("NRaport"), canvas), res::CtlReportText);
    reportText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    reportText->setWordWrap(true);
    measureEdit = Hidden(new QPlainTextEdit(canvas), res::CtlMeasureEdit);
}

} // namespace kvalitor
