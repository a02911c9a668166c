#include "gui/widgets/SymbolicIcons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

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

// The sizes a toolbar, a button or a high-density screen usually asks for, as the icons list
// them; any other size is drawn as exactly when asked.
const QList<QSize> iconSizes = {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};

// What the style makes of a glyph for the modes that have no form of their own (an active or
// a selected button), as Qt does for the icons it is given pixmaps for.
QPixmap styled(const QPixmap& normal, QIcon::Mode mode)
{
    if (mode == QIcon::Normal || normal.isNull())
        return normal;
    QStyleOption option;
    option.palette = QApplication::palette();
    const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
    return generated.isNull() ? normal : generated;
}

int squareSide(const QSize& size) { return qMax(0, qMin(size.width(), size.height())); }

void paintInto(QIconEngine& engine, QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : qreal(1);
    const QPixmap pixmap = engine.scaledPixmap(rect.size() * ratio, mode, state, ratio);
    const QSize shown = pixmap.size() / ratio;
    const QRect target(rect.x() + (rect.width() - shown.width()) / 2, rect.y() + (rect.height() - shown.height()) / 2,
                       shown.width(), shown.height());
    painter->drawPixmap(target, pixmap);
}

// A glyph drawn when a size and a mode are first asked for, at exactly that size, in the tint
// (faded when disabled), and kept for the next ask: a window draws only what it shows.
class SymbolicIconEngine : public QIconEngine {
public:
    SymbolicIconEngine(const QString& name, IconFamily family, const QColor& tint)
        : m_name(name), m_family(family), m_tint(tint)
    {
    }

    QIconEngine* clone() const override { return new SymbolicIconEngine(m_name, m_family, m_tint); }
    QString iconName() override { return m_name; }
    bool isNull() override { return false; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return iconSizes; }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = squareSide(size);
        return {side, side};
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        paintInto(*this, painter, rect, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = squareSide(size);
        if (side == 0)
            return {};
        const quint64 key = quint64(side) << 8 | quint64(mode);
        if (const auto found = m_pixmaps.constFind(key); found != m_pixmaps.constEnd())
            return *found;
        QPixmap drawn;
        if (mode == QIcon::Active || mode == QIcon::Selected) {
            drawn = styled(pixmap(QSize(side, side), QIcon::Normal, QIcon::Off), mode);
        } else {
            QColor tint = m_tint;
            if (mode == QIcon::Disabled)
                tint.setAlphaF(0.38f);
            drawn = tinted(glyph(side), tint);
        }
        m_pixmaps.insert(key, drawn);
        return drawn;
    }

private:
    QImage glyph(int size)
    {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        if (m_family == IconFamily::DesktopTheme) {
            if (m_themed.isNull())
                m_themed = QIcon::fromTheme(m_name + QLatin1String("-symbolic"));
            painter.drawPixmap(QRect(0, 0, size, size), m_themed.pixmap(size, size));
        } else {
            if (!m_renderer)
                m_renderer = std::make_unique<QSvgRenderer>(bundledIconPath(m_name));
            m_renderer->render(&painter, QRectF(0, 0, size, size));
        }
        return image;
    }

    static QPixmap tinted(QImage image, const QColor& tint)
    {
        // Only the glyph's coverage is kept; its own colour gives way to the tint.
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
        painter.end();
        return QPixmap::fromImage(image);
    }

    const QString m_name;
    const IconFamily m_family;
    const QColor m_tint;
    QIcon m_themed;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QHash<quint64, QPixmap> m_pixmaps;
};

// Our PNGs of the application icon, each read when a size near it is first asked for.
class ApplicationIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ApplicationIconEngine; }
    QString iconName() override { return QStringLiteral("tarnovix"); }
    bool isNull() override { return false; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : sides)
            sizes << QSize(side, side);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(squareSide(size), nearest(size));
        return {side, side};
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        paintInto(*this, painter, rect, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int wanted = squareSide(size);
        if (wanted == 0)
            return {};
        const int side = nearest(size);
        QPixmap& read = m_read[side];
        if (read.isNull()) {
            registerResources();
            read = QPixmap(QStringLiteral(":/tarnovix/icons/hicolor/%1x%1/apps/tarnovix.png").arg(side));
        }
        // Larger than asked is brought down to the size, as Qt does with the pixmaps it is given.
        const QPixmap fitting =
            side > wanted ? read.scaled(wanted, wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : read;
        return styled(fitting, mode);
    }

private:
    static constexpr int sides[] = {16, 24, 32, 48, 64, 128, 256};

    // The smallest PNG at least as large as asked, else the largest.
    static int nearest(const QSize& size)
    {
        const int wanted = squareSide(size);
        for (int side : sides)
            if (side >= wanted)
                return side;
        return sides[std::size(sides) - 1];
    }

    QHash<int, QPixmap> m_read;
};

}  // namespace

QString bundledIconPath(const QString& name)
{
    registerResources();
    return QStringLiteral(":/tarnovix/icons/actions/%1.svg").arg(name);
}

bool themeHasExactly(const QString& name) { return QIcon::hasThemeIcon(name) && QIcon::fromTheme(name).name() == name; }

IconFamily chooseIconFamily(const QStringList& names)
{
    // hicolor, the theme every theme falls back to, is what Qt names when the desktop names
    // none: it holds applications' icons, not a family of glyphs (and reading its index of
    // some 3800 lines would cost more than the rest of the window's icons together).
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        return IconFamily::Bundled;
    for (const QString& name : names)
        if (!themeHasExactly(name + QLatin1String("-symbolic")))
            return IconFamily::Bundled;
    return IconFamily::DesktopTheme;
}

QIcon symbolicIcon(const QString& name, IconFamily family, const QColor& tint)
{
    return QIcon(new SymbolicIconEngine(name, family, tint));
}

QIcon applicationIcon() { return QIcon::fromTheme(QStringLiteral("tarnovix"), QIcon(new ApplicationIconEngine)); }
