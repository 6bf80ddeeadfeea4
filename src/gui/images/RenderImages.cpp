// Build step: renders the program's SVG drawings into the PNG files of its images resource and
// writes the resource's list (gui/ImageDrawings.h says what is drawn at which sizes).
//   kvalitor_render_images SVG_FOLDER OUT_FOLDER
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

#include "gui/ImageDrawings.h"

namespace {

using namespace kvalitor::images::drawings;

QStringList written;

// `viewBox` of the drawing rendered onto a transparent image of `size` device pixels, as the
// program drew it at run time before.
bool Render(const QString& svg, const QRectF& viewBox, QSize size, const QString& out,
            const QDir& folder) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(svg));
        return false;
    }
    if (!viewBox.isNull())
        renderer.setViewBox(viewBox);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (!image.save(folder.filePath(out), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(out)));
        return false;
    }
    written << out;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvalitor_render_images SVG_FOLDER OUT_FOLDER\n");
        return 2;
    }
    // No screen is needed to draw into images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir svgs(QString::fromLocal8Bit(argv[1]));
    QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    const auto svg = [&svgs](const char* name) {
        return svgs.filePath(QString::fromLatin1(name) + QStringLiteral(".svg"));
    };

    bool ok = true;
    for (const Bitmap& b : Bitmaps)
        for (int ratio : {1, 2})
            ok = ok && Render(svg(b.name), {}, QSize(b.width, b.height) * ratio,
                              QString::fromLatin1(b.name) +
                                  (ratio == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png")),
                              out);
    for (const char* icon : Icons)
        for (int size : IconSizes)
            ok = ok &&
                 Render(svg(icon), {}, QSize(size, size),
                        QStringLiteral("%1-%2.png").arg(QString::fromLatin1(icon)).arg(size), out);
    for (int height : ToolbarHeights) {
        // Each cell rendered on its own, as the toolbar drew it, then put side by side.
        QImage strip(height * ToolbarCells, height, QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        QSvgRenderer renderer(svg("toolbar"));
        ok = ok && renderer.isValid();
        for (int cell = 0; ok && cell < ToolbarCells; ++cell) {
            QImage image(height, height, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                renderer.setViewBox(
                    QRectF(cell * ToolbarDrawnSize, 0, ToolbarDrawnSize, ToolbarDrawnSize));
                renderer.render(&painter, QRectF(0, 0, height, height));
            }
            QPainter painter(&strip);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(cell * height, 0, image);
        }
        const QString name = QStringLiteral("toolbar-%1.png").arg(height);
        ok = ok && strip.save(out.filePath(name), "PNG");
        written << name;
    }
    if (!ok)
        return 1;

    QFile qrc(out.filePath(QStringLiteral("images.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QByteArray list = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/images\">\n";
    for (const QString& name : written)
        list += "    <file>" + name.toLatin1() + "</file>\n";
    list += "</qresource>\n</RCC>\n";
    return qrc.write(list) == list.size() ? 0 : 1;
}
