#include "gui/Images.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>

#include "core/model/DibDecoder.h"
#include "core/style/Style.h"
#include "gui/ImageDrawings.h"
#include "gui/ResourceIds.h"

// The resource lives in a static library: make sure its registration is linked in.
static void InitImageResources() {
    Q_INIT_RESOURCE(images);
}

namespace kvalitor::images {

namespace {

struct BitmapFile {
    int id;
    const char* name; // of its drawing (drawings::Bitmaps)
};

const BitmapFile bitmapFiles[] = {
    {res::BmpDigit0, "digit0"},          {res::BmpDigit1, "digit1"},
    {res::BmpDigit2, "digit2"},          {res::BmpDigit3, "digit3"},
    {res::BmpDigit4, "digit4"},          {res::BmpDigit5, "digit5"},
    {res::BmpDigit6, "digit6"},          {res::BmpDigit7, "digit7"},
    {res::BmpDigit8, "digit8"},          {res::BmpDigit9, "digit9"},
    {res::BmpDigitBlank, "digit_blank"}, {res::BmpToolbar, "toolbar"},
    {res::BmpPassword, "password"},      {res::BmpNumberDecoration, "number_decoration"},
    {res::BmpNoPicture, "no_picture"},   {res::BmpHasPicture, "has_picture"},
};

const drawings::Bitmap* DrawingOf(int id) {
    for (const auto& b : bitmapFiles)
        if (b.id == id)
            for (const auto& drawing : drawings::Bitmaps)
                if (std::string_view(drawing.name) == b.name)
                    return &drawing;
    return nullptr;
}

struct IconFile {
    int id;
    const char* name; // of its drawing (drawings::Icons)
};

const IconFile iconFiles[] = {
    {res::IcoApp, "app_icon"},
    {res::IcoIndefinite, "icon_indefinite"},
    {res::IcoRememberedAnswered, "icon_remembered_answered"},
    {res::IcoAnswered, "icon_answered"},
    {res::IcoRemembered, "icon_remembered"},
};

void EnsureResources() {
    static std::once_flag once;
    std::call_once(once, [] { InitImageResources(); });
}

QString ResourcePath(const QString& file) {
    EnsureResources();
    return QStringLiteral(":/images/") + file;
}

qreal EffectiveRatio(qreal devicePixelRatio) {
    if (devicePixelRatio > 0)
        return devicePixelRatio;
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// `image` as a pixmap of `size` device pixels: as drawn when it has that size, else scaled
// smoothly (a density between single and double, say).
QPixmap AtSize(const QImage& image, QSize size) {
    if (image.isNull() || image.size() == size)
        return QPixmap::fromImage(image);
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// A bitmap of `size` device-independent pixels at `ratio`: its single or double drawing, the
// one that is not scaled up when there is one.
QPixmap LoadDrawing(const drawings::Bitmap& drawing, QSize size, qreal ratio) {
    const QString name = QString::fromLatin1(drawing.name);
    const QSize device = size * ratio;
    const QImage image(
        ResourcePath(name + (device.width() <= size.width() ? QStringLiteral(".png")
                                                            : QStringLiteral("@2x.png"))));
    QPixmap pixmap = AtSize(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), device);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

QSize BitmapSize(int id) {
    if (id == res::BmpTexture)
        return {127, 41};
    if (const drawings::Bitmap* drawing = DrawingOf(id))
        return {drawing->width, drawing->height};
    return {};
}

QPixmap LoadBitmap(int id, qreal devicePixelRatio) {
    const qreal ratio = EffectiveRatio(devicePixelRatio);
    if (id == res::BmpTexture)
        return Texture(ratio);
    if (const drawings::Bitmap* drawing = DrawingOf(id))
        return LoadDrawing(*drawing, BitmapSize(id), ratio);
    return {};
}

namespace {

// The size drawn for `size` device pixels among `drawn`: that size, else the nearest above it (or
// the largest of all), which is scaled.
template <std::size_t N> int DrawnSize(const int (&drawn)[N], int size) {
    int nearestAbove = 0;
    int largest = 0;
    for (int d : drawn) {
        largest = std::max(largest, d);
        if (d >= size && (nearestAbove == 0 || d < nearestAbove))
            nearestAbove = d;
    }
    return nearestAbove ? nearestAbove : largest;
}

// An icon taken from its drawings only at the sizes a window asks for, and nothing read before
// it is shown: an icon's own drawing at that size, or one cell of the toolbar strip drawn at that
// height.
class DrawnIconEngine : public QIconEngine {
public:
    // The icon `name` (drawings::Icons).
    explicit DrawnIconEngine(const char* name) : name(name), cell(-1) {}
    // Cell `cell` of the toolbar strip.
    explicit DrawnIconEngine(int cell) : name(nullptr), cell(cell) {}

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
        const QString key = QStringLiteral("kvalitor-drawn-%1-%2-%3x%4-%5")
                                .arg(name ? QString::fromLatin1(name) : QStringLiteral("toolbar"))
                                .arg(cell)
                                .arg(device.width())
                                .arg(device.height())
                                .arg(int(mode));
        QPixmap cached;
        if (QPixmapCache::find(key, &cached))
            return cached;
        QPixmap drawn = AtSize(Drawing(device.height()), device);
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
        // An icon names none, as a scalable one: a window's title then asks for its usual few.
        if (name)
            return {};
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32)};
    }
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("kvalitor-drawn"); }

private:
    QImage Drawing(int height) const {
        if (name) {
            const int drawn = DrawnSize(drawings::IconSizes, height);
            return QImage(
                       ResourcePath(
                           QStringLiteral("%1-%2.png").arg(QString::fromLatin1(name)).arg(drawn)))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        const int drawn = DrawnSize(drawings::ToolbarHeights, height);
        return ToolbarStrip(drawn).copy(cell * drawn, 0, drawn, drawn);
    }

    // The tool bar's strip at one height, read once: every button of the bar is a cell of it.
    static const QImage& ToolbarStrip(int drawn) {
        static std::map<int, QImage> strips;
        QImage& strip = strips[drawn];
        if (strip.isNull())
            strip = QImage(ResourcePath(QStringLiteral("toolbar-%1.png").arg(drawn)))
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return strip;
    }

    const char* name;
    int cell;
};

} // namespace

QIcon LoadIcon(int id) {
    for (const auto& i : iconFiles)
        if (i.id == id)
            return QIcon(new DrawnIconEngine(i.name));
    return {};
}

QIcon ToolbarImage(int slot) {
    if (slot < 0 || slot >= ToolbarImageCount)
        return {};
    return QIcon(new DrawnIconEngine(slot));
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
