#include "gui/dialogs/Alert.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>

namespace {
constexpr char alertButtonIndex[] = "tarnovixAlertButtonIndex";

AlertHandler& handler()
{
    static AlertHandler h;
    return h;
}

// The box's parent: the main window, which lives as long as the program. Never the active
// window: a sheet or the completion window can be deleted while the box is open, and would
// take the box with it.
QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QMainWindow"))
            return w;
    return nullptr;
}

// The rows as a read-only table without headers or grid, sized to show every row, placed in
// the text column above the buttons.
void addRowTable(QMessageBox* box, const QList<QPair<QString, QString>>& rows)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    auto* buttons = box->findChild<QDialogButtonBox*>();
    if (!grid || !buttons)
        return;
    auto* table = new QTableWidget(int(rows.size()), 2, box);
    table->setObjectName(QStringLiteral("alertTable"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setWordWrap(false);
    QFont bold = table->font();
    bold.setBold(true);
    for (int r = 0; r < int(rows.size()); ++r) {
        auto* label = new QTableWidgetItem(rows[r].first);
        label->setFont(bold);
        label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(r, 0, label);
        table->setItem(r, 1, new QTableWidgetItem(rows[r].second));
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    int height = 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setFixedHeight(height);
    table->setMinimumWidth(table->columnWidth(0) + table->columnWidth(1) + 2 * table->frameWidth());
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, box->palette().color(QPalette::Window));
    table->setPalette(palette);
    // The button box goes down one row; the table takes its place in the text column.
    int index = grid->indexOf(buttons);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(buttons);
    const QLabel* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    int textColumn = 1;
    if (text) {
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(text), &r, &c, &rs, &cs);
        textColumn = c;
    }
    grid->addWidget(table, row, textColumn, 1, columnSpan - textColumn);
    grid->addWidget(buttons, row + 1, column, rowSpan, columnSpan);
}

int longestLineWidth(const QString& text, const QFontMetrics& metrics)
{
    int longest = 0;
    for (const QString& line : text.split('\n'))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    return longest;
}
}  // namespace

void setAlertHandler(AlertHandler h) { handler() = std::move(h); }

QMessageBox* buildAlertBox(const AlertRequest& request, QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(QApplication::applicationDisplayName());
    box->setText(request.message);
    box->setInformativeText(request.informative);
    box->setIcon(alertIcon(request.style));
    const QStringList titles = request.buttons.isEmpty() ? QStringList{QStringLiteral("Close")} : request.buttons;
    // Requests name their buttons in English; the box shows them in the user's language.
    static const char* const buttonWords[] = {
        QT_TRANSLATE_NOOP("Alert", "Close"),
        QT_TRANSLATE_NOOP("Alert", "OK"),
        QT_TRANSLATE_NOOP("Alert", "Cancel"),
        QT_TRANSLATE_NOOP("Alert", "Erase"),
        QT_TRANSLATE_NOOP("Alert", "No"),
        QT_TRANSLATE_NOOP("Alert", "Yes"),
        QT_TRANSLATE_NOOP("Alert", "Keep Erasing"),
        QT_TRANSLATE_NOOP("Alert", "Keep Writing"),
        QT_TRANSLATE_NOOP("Alert", "Stop and Quit"),
        QT_TRANSLATE_NOOP("Alert", "Empty the List"),
        QT_TRANSLATE_NOOP("Alert", "Burn"),
        QT_TRANSLATE_NOOP("Alert", "Burn Anyway"),
    };
    const auto shownTitle = [](const QString& title) {
        for (const char* word : buttonWords)
            if (title == QLatin1String(word))
                return QCoreApplication::translate("Alert", word);
        return title;
    };
    QPushButton* first = nullptr;
    for (int i = 0; i < titles.size(); ++i) {
        // The desktop places buttons by role: the first is the one that goes on, a "Cancel" the
        // one that backs out.
        const QMessageBox::ButtonRole role = i == 0                                 ? QMessageBox::AcceptRole
                                             : titles[i] == QLatin1String("Cancel") ? QMessageBox::RejectRole
                                                                                    : QMessageBox::ActionRole;
        QPushButton* button = box->addButton(shownTitle(titles[i]), role);
        // The button box orders buttons by role; the answer is the place in the request.
        button->setProperty(alertButtonIndex, i);
        if (!first)
            first = button;
    }
    box->setDefaultButton(first);
    if (request.escapeButton >= 0 && request.escapeButton < box->buttons().size())
        for (QAbstractButton* b : box->buttons())
            if (b->property(alertButtonIndex).toInt() == request.escapeButton)
                box->setEscapeButton(b);
    // QMessageBox sizes a short informative text to a fifth of its own hint and wraps it over
    // several lines; the text column is given the width of its longest line instead, within
    // bounds, so that a one-line message stays on one line.
    const auto labels = {box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")),
                         box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))};
    int longest = 0;
    for (QLabel* label : labels)
        if (label)
            longest = std::max(longest, longestLineWidth(label->text(), label->fontMetrics()));
    const int width =
        std::clamp(longest + 2, alertMinimumTextWidth(box->fontMetrics()), alertMaximumTextWidth(box->fontMetrics()));
    for (QLabel* label : labels)
        if (label)
            label->setMinimumWidth(width);
    if (!request.rows.isEmpty())
        addRowTable(box, request.rows);
    return box;
}

int alertMinimumTextWidth(const QFontMetrics& metrics) { return metrics.averageCharWidth() * 45; }

int alertMaximumTextWidth(const QFontMetrics& metrics) { return metrics.averageCharWidth() * 90; }

QMessageBox::Icon alertIcon(AlertStyle style)
{
    switch (style) {
    case AlertStyle::Warning: return QMessageBox::Warning;
    case AlertStyle::Critical: return QMessageBox::Critical;
    case AlertStyle::Informational: break;
    }
    return QMessageBox::Information;
}

int runAlert(const AlertRequest& request)
{
    if (handler())
        return handler()(request);

    // On the heap and watched: should its parent go all the same, the box goes with it once.
    QPointer<QMessageBox> box = buildAlertBox(request, mainWindow());
    const int count = int(box->buttons().size());
    // The window that had the keys gets them back: closing the box hands them to its parent,
    // the main window, which a sheet that is still up keeps from taking any.
    const QPointer<QWidget> active = QApplication::activeWindow();
    box->exec();
    if (active && active->isVisible() && active != QApplication::activeWindow())
        active->activateWindow();
    // Closing the box with Escape or the title bar answers like its escape button, the last
    // unless the request names one; so does a box that went with its parent.
    QAbstractButton* clicked = box ? box->clickedButton() : nullptr;
    const QVariant index = clicked ? clicked->property(alertButtonIndex) : QVariant();
    delete box.data();
    const int escape = request.escapeButton >= 0 && request.escapeButton < count ? request.escapeButton : count - 1;
    return index.isValid() ? index.toInt() : escape;
}
