// The program's pictures, drawn by the project: SVG drawings that the build renders into the PNG
// files of the images resource (gui/ImageDrawings.h), and the background texture painted here.
// Pixmaps are made at the screen's device pixel ratio, from the drawing at single or double
// density, so they stay crisp on high-density screens; sizes below are in device-independent
// pixels.
#pragma once

#include <QBrush>
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace kvalitor {
struct DecodedImage;
class Style;
} // namespace kvalitor

namespace kvalitor::images {

// The natural size of a bitmap resource (e.g. 28 x 33 for the digits); empty when unknown.
QSize BitmapSize(int id);
// A bitmap resource at its natural size; a null pixmap for an unknown id.
QPixmap LoadBitmap(int id, qreal devicePixelRatio = 0);
// An icon resource (application icon, the Jump dialog's question states), drawn at every size a
// window asks for.
QIcon LoadIcon(int id);
// Image `slot` (0..7) of the toolbar strip (res::BmpToolbar): New, Open, Save, Print, Exam, Jump,
// The End, Mistakes.
QIcon ToolbarImage(int slot);
constexpr int ToolbarImageCount = 8;
constexpr int ToolbarImageSize = 32;
// The background texture (res::BmpTexture): the 127 x 41 speckled texture that backs a pane without
// a picture of its own.
QPixmap Texture(qreal devicePixelRatio = 0);
// A picture decoded by core, as a pixmap of its own.
QPixmap FromDecoded(const DecodedImage& image);
// The style's pane background: its picture when it holds one that can be shown, else the texture.
QBrush PaneBackground(const Style& style, qreal devicePixelRatio = 0);

} // namespace kvalitor::images
