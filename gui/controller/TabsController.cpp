// The main window's tabs and the kinds chosen on them.

#include "gui/controller/TabsController.h"

#include "core/compilation/DataCompilation.h"
#include "core/compilation/EmptyListQuestion.h"
#include "core/compilation/MediaCompilation.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/NewDiscDialog.h"
#include "gui/mainwindow/MainWindow.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>

TabsController::TabsController(MainWindow* window, MediaCompilation& media, DataCompilation& data, QObject* parent)
    : QObject(parent), m_window(window), m_media(media), m_data(data)
{
    m_shownTab = window->tabs()->currentIndex();
    connect(window, &MainWindow::tabChanged, this, &TabsController::tabChanged);
    connect(window, &MainWindow::tabRequested, this, &TabsController::selectTab);
    connect(window, &MainWindow::kindChosen, this, &TabsController::chooseKind);
    connect(window, &MainWindow::newDiscRequested, this, &TabsController::showNewDiscWindow);
}

TabsController::~TabsController() = default;

std::optional<MainTab> TabsController::tabOnView() const { return mainTabAt(m_window->tabs()->currentIndex()); }

const DiscKind& TabsController::kindOf(DiscTypeField field) const
{
    // A value outside the table reads as the tab's first kind.
    const MainTab tab = tabOf(field);
    if (const DiscKind* kind = discKindByTab(tab, m_kindValues[std::size_t(field)]))
        return *kind;
    return *discKindByTab(tab, 0);
}

const DiscKind* TabsController::kindOnView() const
{
    const std::optional<MainTab> tab = tabOnView();
    const std::optional<DiscTypeField> field = tab ? typeFieldOf(*tab) : std::nullopt;
    return field ? &kindOf(*field) : nullptr;
}

void TabsController::reset()
{
    // The chosen kind button is drawn with its frame; the others keep the layout's look.
    m_kindValues = {};
    for (DiscKindId id : {DiscKindId::AudioCD, DiscKindId::VideoDVD, DiscKindId::DataCD})
        m_window->kindButton(id)->setFlat(false);
    m_window->tabs()->setCurrentIndex(0);
    m_window->setBurnTitle(QCoreApplication::translate("DiscKinds", discKind(DiscKindId::AudioCD).burnTitle));
    m_newDiscKind = DiscKindId::AudioCD;
}

void TabsController::applyKind(const DiscKind& kind)
{
    m_kindValues[std::size_t(kind.typeField)] = kind.typeValue;
    m_window->showChosenKind(kind.id);
    m_window->setBurnTitle(QCoreApplication::translate("DiscKinds", kind.burnTitle));
}

void TabsController::chooseKind(DiscKindId id)
{
    const DiscKind& kind = discKind(id);
    applyKind(kind);
    emit kindChanged(kind.typeField);
}

void TabsController::emptyAllLists()
{
    m_data.clear();
    m_media.clear();
}

bool TabsController::mayEmptyAllLists()
{
    const QString question = emptyListQuestion(m_data.folders(), m_media.size());
    if (question.isEmpty())
        return true;
    return showAlert(question, tr("A compilation tab starts with an empty list."),
                     {QStringLiteral("Cancel"), QStringLiteral("Empty the List")}, AlertStyle::Warning) == 1;
}

void TabsController::tabChanged(int index)
{
    const std::optional<MainTab> tab = mainTabAt(index);
    if (!tab)
        return;
    if (const std::optional<DiscTypeField> field = typeFieldOf(*tab)) {
        if (!mayEmptyAllLists()) {
            // The tab bar has already moved: it goes back without coming here again.
            m_window->showTabQuietly(m_shownTab);
            return;
        }
        m_window->setCompilationBarVisible(true);
        emptyAllLists();
        m_window->setBurnTitle(QCoreApplication::translate("DiscKinds", kindOf(*field).burnTitle));
    } else {
        m_window->setCompilationBarVisible(false);
    }
    m_window->setTabCheckMarks(index);
    m_shownTab = index;
    emit tabShown(*tab);
}

void TabsController::selectTab(MainTab tab)
{
    // Selecting another tab comes back through the tab view; choosing the tab already shown
    // runs it here, so that it runs once either way (and asks at most once).
    const int index = int(tab);
    if (m_window->tabs()->currentIndex() != index)
        m_window->tabs()->setCurrentIndex(index);
    else
        tabChanged(index);
}

void TabsController::showNewDiscWindow()
{
    // Opens with the kind last confirmed here, or Audio CD.
    m_newDiscWindow.reset(new NewDiscDialog(m_window, m_newDiscKind));
    connect(m_newDiscWindow.get(), &NewDiscDialog::chosen, this, [this](DiscKindId kind) { closeNewDiscWindow(kind); });
    connect(m_newDiscWindow.get(), &NewDiscDialog::cancelled, this, [this] { closeNewDiscWindow(std::nullopt); });
    m_newDiscWindow->open();
}

void TabsController::closeNewDiscWindow(std::optional<DiscKindId> chosen)
{
    if (m_newDiscWindow) {
        m_newDiscWindow->hide();
        m_newDiscWindow.reset();
    }
    if (!chosen) {
        // Cancelled: everything stays, and the next opening offers Audio CD.
        m_newDiscKind = DiscKindId::AudioCD;
        return;
    }
    m_newDiscKind = *chosen;
    const DiscKind& kind = discKind(*chosen);
    m_kindValues[std::size_t(kind.typeField)] = kind.typeValue;
    // Confirming always starts an empty compilation, also of the kind already in force.
    emptyAllLists();
    m_window->tabs()->setCurrentIndex(int(kind.tab));
    applyKind(kind);
    emit kindChanged(kind.typeField);
}
