#pragma once
// What the theme looks like on the main window, as text: the lists' backgrounds, stripes and
// cell text, and the painted pixels of the ten background views and the gauge's bar. A test
// compares the look of one run with the look of the next start.

#include "support/WholeApplication.h"
#include "gui/controller/ThemeController.h"
#include "gui/widgets/CapacityGauge.h"

#include <QImage>
#include <QMap>
#include <QString>

namespace themelook {

inline QString colourText(const ColorRGBA& c)
{
    return QString::asprintf("%.17g %.17g %.17g %.17g", c.red, c.green, c.blue, c.alpha);
}

// The pixel in the middle of what the widget itself paints, its children (a toolbar's
// buttons) left out.
inline QColor paintedCentre(QWidget* w)
{
    if (w->size().isEmpty())
        return {};
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The colour of the gauge's bar, painted at 50 per cent; the percentage is put back.
inline QColor paintedGaugeBar(CapacityGauge* gauge)
{
    const qint64 kept = gauge->percentage();
    gauge->setPercentage(50);
    const QImage image = gauge->grab().toImage();
    gauge->setPercentage(kept);
    return image.pixelColor(2, image.height() / 2);
}

struct NamedView {
    const char* name;
    QWidget* view;
};

inline QList<NamedView> backgroundViews(Application& d)
{
    return {{"view_Toolbar_Audio_BG", d.mainWindow()->findChild<ToolbarBackground*>("view_Toolbar_Audio_BG")},
            {"view_Toolbar_Audio_Sub_BG", d.mainWindow()->findChild<ToolbarBackground*>("view_Toolbar_Audio_Sub_BG")},
            {"view_Toolbar_Video_BG", d.mainWindow()->findChild<ToolbarBackground*>("view_Toolbar_Video_BG")},
            {"view_Toolbar_Video_Sub_BG", d.mainWindow()->findChild<ToolbarBackground*>("view_Toolbar_Video_Sub_BG")},
            {"view_Toolbar_Data_BG", d.mainWindow()->findChild<ToolbarBackground*>("view_Toolbar_Data_BG")},
            {"view_Toolbar_Data_Sub_BG", d.mainWindow()->findChild<ToolbarBackground*>("view_Toolbar_Data_Sub_BG")},
            {"view_Toolbar_ISO_BG", d.mainWindow()->findChild<ToolbarBackground*>("view_Toolbar_ISO_BG")},
            {"view_Toolbar_Tools_BG", d.mainWindow()->findChild<ToolbarBackground*>("view_Toolbar_Tools_BG")},
            {"customviewSpaceOccupied", d.mainWindow()->bottomBands()[0]},
            {"customviewButtonBurn", d.mainWindow()->bottomBands()[1]}};
}

inline QList<std::pair<const char*, QTableView*>> tables(Application& d)
{
    return {{"tableviewAudioFiles", d.mainWindow()->audioTable()},
            {"tableviewVideoFiles", d.mainWindow()->videoTable()},
            {"tableviewDataFolders", d.mainWindow()->dataTable()}};
}

// The look, key by key. The cell text is read from a row put into each list for the purpose
// (the lists are emptied again).
inline QMap<QString, QString> look(Application& d)
{
    QMap<QString, QString> out;
    MediaFile f;
    f.filePath = "/music/a.wav";
    f.fileName = "a.wav";
    d.mediaList().setFiles({f});
    d.dataList().setFolders({{"/photos", 1, "1.00 KB"}});
    for (const auto& [name, table] : tables(d)) {
        const QString n = QString::fromLatin1(name);
        const QPalette p = table->palette();
        out[n + ".base"] = p.color(QPalette::Base).name(QColor::HexArgb);
        out[n + ".alternating"] = QString::number(table->alternatingRowColors());
        if (table->alternatingRowColors())
            out[n + ".stripe"] = p.color(QPalette::AlternateBase).name(QColor::HexArgb);
        const QImage viewport = table->viewport()->grab().toImage();
        out[n + ".painted"] = viewport.pixelColor(viewport.width() - 2, viewport.height() - 2).name(QColor::HexArgb);
        out[n + ".text"] = table->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>().name(QColor::HexArgb);
    }
    d.mediaList().clear();
    d.dataList().clear();
    for (const NamedView& v : backgroundViews(d))
        out[QString::fromLatin1(v.name) + ".painted"] = paintedCentre(v.view).name(QColor::HexArgb);
    out["gauge.bar"] = paintedGaugeBar(d.mainWindow()->gauge()).name(QColor::HexArgb);
    out["b_List_Alternating_Rows"] = QString::number(d.theme()->alternatingRows());
    out["colorTableBackground"] = colourText(d.theme()->tableBackground());
    out["colorTableForeground"] = colourText(d.theme()->tableForeground());
    out["colorToolbar"] = colourText(d.theme()->toolbar());
    out["colorBottomBar"] = colourText(d.theme()->bottomBar());
    out["colorSpaceOccupiedBar"] = colourText(d.theme()->spaceOccupiedBar());
    return out;
}

}  // namespace themelook
