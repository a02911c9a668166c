#include "gui/widgets/SymbolicIcons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resources live in a static library: the linker keeps them only when referred to.
// (Outside any namespace, as the resource's initialiser is declared at global scope.)
static void registerResources()
{
    static const bool once = [] {
        Q_INIT_RESOURCE(tarnovix);
        return true;
    }();
    (void)once;
}

namespace {

// Every size a toolbar, a button or a high-density screen asks for; drawing each exactly
// keeps the glyphs sharp and every label on the same baseline.
constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64};

QImage glyph(const QString& name, IconFamily family, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (family == IconFamily::DesktopTheme) {
        const QPixmap themed = QIcon::fromTheme(name + QLatin1String("-symbolic")).pixmap(size, size);
        QPainter painter(&image);
        painter.drawPixmap(QRect(0, 0, size, size), themed);
    } else {
        QSvgRenderer renderer(bundledIconPath(name));
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    return image;
}

QPixmap tinted(QImage image, const QColor& tint)
{
    // Only the glyph's coverage is kept; its own colour gives way to the tint.
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), tint);
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace

QString bundledIconPath(const QString& name)
{
    registerResources();
    return QStringLiteral(":/icons/actions/%1.svg").arg(name);
}

bool themeHasExactly(const QString& name) { return QIcon::hasThemeIcon(name) && QIcon::fromTheme(name).name() == name; }

IconFamily chooseIconFamily(const QStringList& names)
{
    if (QIcon::themeName().isEmpty())
        return IconFamily::Bundled;
    for (const QString& name : names)
        if (!themeHasExactly(name + QLatin1String("-symbolic")))
            return IconFamily::Bundled;
    return IconFamily::DesktopTheme;
}

QIcon symbolicIcon(const QString& name, IconFamily family, const QColor& tint)
{
    QColor faded = tint;
    faded.setAlphaF(0.38f);
    QIcon icon;
    for (int size : iconSizes) {
        const QImage image = glyph(name, family, size);
        icon.addPixmap(tinted(image, tint), QIcon::Normal);
        icon.addPixmap(tinted(image, faded), QIcon::Disabled);
    }
    return icon;
}

QIcon applicationIcon()
{
    registerResources();
    QIcon bundled;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        bundled.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/tarnovix.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QStringLiteral("tarnovix"), bundled);
}
