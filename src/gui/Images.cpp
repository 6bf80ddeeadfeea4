#include "gui/Images.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdint>
#include <mutex>

#include "core/model/DibDecoder.h"
#include "core/style/Style.h"
#include "gui/ResourceIds.h"

// The resource lives in a static library: make sure its registration is linked in.
static void InitImageResources() {
    Q_INIT_RESOURCE(images);
}

namespace kvalitor::images {

namespace {

struct BitmapFile {
    int id;
    const char* file;
    QSize size;
};

constexpr QSize DigitSize(28, 33);

const BitmapFile bitmapFiles[] = {
    {res::BmpDigit0, "digit0.svg", DigitSize},
    {res::BmpDigit1, "digit1.svg", DigitSize},
    {res::BmpDigit2, "digit2.svg", DigitSize},
    {res::BmpDigit3, "digit3.svg", DigitSize},
    {res::BmpDigit4, "digit4.svg", DigitSize},
    {res::BmpDigit5, "digit5.svg", DigitSize},
    {res::BmpDigit6, "digit6.svg", DigitSize},
    {res::BmpDigit7, "digit7.svg", DigitSize},
    {res::BmpDigit8, "digit8.svg", DigitSize},
    {res::BmpDigit9, "digit9.svg", DigitSize},
    {res::BmpDigitBlank, "digit_blank.svg", DigitSize},
    {res::BmpToolbar, "toolbar.svg", QSize(256, 32)},
    {res::BmpPassword, "password.svg", QSize(48, 48)},
    {res::BmpNumberDecoration, "number_decoration.svg", QSize(84, 20)},
    {res::BmpNoPicture, "no_picture.svg", QSize(32, 20)},
    {res::BmpHasPicture, "has_picture.svg", QSize(32, 20)},
};

struct IconFile {
    int id;
    const char* file;
};

const IconFile iconFiles[] = {
    {res::IcoApp, "app_icon.svg"},
    {res::IcoIndefinite, "icon_indefinite.svg"},
    {res::IcoRememberedAnswered, "icon_remembered_answered.svg"},
    {res::IcoAnswered, "icon_answered.svg"},
    {res::IcoRemembered, "icon_remembered.svg"},
};

void EnsureResources() {
    static std::once_flag once;
    std::call_once(once, [] { InitImageResources(); });
}

QString ResourcePath(const char* file) {
    return QStringLiteral(":/images/") + QString::fromLatin1(file);
}

qreal EffectiveRatio(qreal devicePixelRatio) {
    if (devicePixelRatio > 0)
        return devicePixelRatio;
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// Renders `viewBox` of an SVG into a pixmap of `size` device-independent pixels.
QPixmap RenderSvg(const QString& path, QSize size, qreal ratio, const QRectF& viewBox = {}) {
    EnsureResources();
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    if (!viewBox.isNull())
        renderer.setViewBox(viewBox);
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

QSize BitmapSize(int id) {
    if (id == res::BmpTexture)
        return {127, 41};
    for (const auto& b : bitmapFiles)
        if (b.id == id)
            return b.size;
    return {};
}

QPixmap LoadBitmap(int id, qreal devicePixelRatio) {
    const qreal ratio = EffectiveRatio(devicePixelRatio);
    if (id == res::BmpTexture)
        return Texture(ratio);
    for (const auto& b : bitmapFiles)
        if (b.id == id)
            return RenderSvg(ResourcePath(b.file), b.size, ratio);
    return {};
}

QIcon LoadIcon(int id) {
    EnsureResources();
    for (const auto& i : iconFiles)
        if (i.id == id)
            return QIcon(ResourcePath(i.file));
    return {};
}

namespace {

// One cell of the toolbar strip, drawn only at the sizes a toolbar or menu asks for: the strip is
// read once for all its cells, and nothing is rendered before the window shows.
class ToolbarIconEngine : public QIconEngine {
public:
    explicit ToolbarIconEngine(int slot) : slot(slot) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        const QSize device = (QSizeF(size) * scale).toSize();
        if (device.isEmpty())
            return {};
        const QString key = QStringLiteral("kvalitor-toolbar-%1-%2x%3-%4")
                                .arg(slot)
                                .arg(device.width())
                                .arg(device.height())
                                .arg(int(mode));
        QPixmap cached;
        if (QPixmapCache::find(key, &cached))
            return cached;
        QPixmap drawn(device);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            QSvgRenderer& strip = Strip();
            strip.setViewBox(
                QRectF(slot * ToolbarImageSize, 0, ToolbarImageSize, ToolbarImageSize));
            strip.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
        }
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        drawn.setDevicePixelRatio(scale);
        QPixmapCache::insert(key, drawn);
        return drawn;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32)};
    }
    QIconEngine* clone() const override { return new ToolbarIconEngine(slot); }
    QString key() const override { return QStringLiteral("kvalitor-toolbar"); }

private:
    static QSvgRenderer& Strip() {
        EnsureResources();
        // Kept for the whole run: every window's toolbar and menus draw from it.
        static QSvgRenderer* renderer = new QSvgRenderer(ResourcePath("toolbar.svg"));
        return *renderer;
    }
    int slot;
};

} // namespace

QIcon ToolbarImage(int slot) {
    if (slot < 0 || slot >= ToolbarImageCount)
        return {};
    return QIcon(new ToolbarIconEngine(slot));
}

QPixmap Texture(qreal devicePixelRatio) {
    const qreal ratio = EffectiveRatio(devicePixelRatio);
    const QSize size = BitmapSize(res::BmpTexture);
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor(0xFF, 0xFF, 0xFF));
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    // Light grey speckles on white, from a hash of the pixel's place: the same texture every run,
    // with no stripes that a simple sequence would leave.
    const QColor lightGrey(0xC0, 0xC0, 0xC0);
    const QColor grey(0x80, 0x80, 0x80);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^
                              static_cast<std::uint32_t>(y) * 0x85EBCA77u;
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 12;
            h *= 0x297A2D39u;
            h ^= h >> 15;
            const unsigned r = h % 100;
            if (r < 22)
                painter.fillRect(QRectF(x, y, 1, 1), lightGrey);
            else if (r < 24)
                painter.fillRect(QRectF(x, y, 1, 1), grey);
        }
    return pixmap;
}

QPixmap FromDecoded(const DecodedImage& image) {
    const QImage view(image.rgba.data(), image.width, image.height, image.width * 4,
                      QImage::Format_RGBA8888);
    // The image borrows the decoded bytes: the pixmap keeps its own copy.
    return QPixmap::fromImage(view.copy());
}

QBrush PaneBackground(const Style& style, qreal devicePixelRatio) {
    if (style.BackgroundFromPicture())
        if (const std::optional<DecodedImage> image = style.backgroundPicture.MakeBitmap())
            return QBrush(FromDecoded(*image));
    return QBrush(Texture(devicePixelRatio));
}

} // namespace kvalitor::images
