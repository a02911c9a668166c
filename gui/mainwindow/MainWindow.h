#pragma once
// The one main window, loaded from MainWindow.ui. It owns its widgets and holds no logic: it
// says what the user asked for by its signals, and the controllers show their state through
// its small setters and the views it lends them.

#include "core/compilation/DiscKinds.h"
#include "gui/widgets/ListDropFilter.h"
#include "gui/widgets/SymbolicIcons.h"

#include <QList>
#include <QMainWindow>

class BottomBarBackground;
class CapacityGauge;
class ImagePanel;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class ToolbarBackground;

namespace Ui {
class MainWindow;
}

// The Help menu's web pages.
enum class HelpPage { Company, SubmitTicket, PrivacyPolicy };

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The views the controllers fill.
    QTabWidget* tabs() const;
    QPushButton* burnButton() const;
    QPushButton* kindButton(DiscKindId kind) const;
    QTableView* audioTable() const;
    QTableView* videoTable() const;
    QTableView* dataTable() const;
    // The table of a compilation tab (Audio, Video, Data); nullptr for another.
    QTableView* table(MainTab tab) const;
    CapacityGauge* gauge() const;
    QLabel* capacityLabel() const;
    // The image tab's account of the chosen image and its sum.
    ImagePanel* imagePanel() const;
    QMenu* driveMenu() const;
    // The Drive menu's items of the layout, slot 0 for the first drive; nullptr past them.
    QAction* driveSlot(int index) const;
    static constexpr int driveSlotCount = 6;
    QAction* tabAction(MainTab tab) const;
    QAction* debugModeAction() const;
    QList<ToolbarBackground*> toolbarBands() const;
    QList<BottomBarBackground*> bottomBands() const;

    // What the controllers set.
    void setBurnTitle(const QString& title);
    // The album's title and performer above the Audio list, without saying so again.
    void setAlbumText(const QString& title, const QString& performer);
    // The chosen kind's button is drawn with its frame, the others of its tab flat.
    void showChosenKind(DiscKindId kind);
    // The View menu's tab items: the shown tab's checked.
    void setTabCheckMarks(int index);
    // Shows the tab at index without saying so again (a refused change going back).
    void showTabQuietly(int index);
    // The bottom bar with the gauge and the Burn button belongs to the compilation tabs.
    void setCompilationBarVisible(bool visible);
    void setDebugModeChecked(bool on);
    // The toolbar's and the Burn button's icons, drawn in the colour of their labels.
    void applyToolbarIcons();

signals:
    void kindChosen(DiscKindId kind);
    void burnRequested();
    // A tab item of the View menu (the tab bar's own changes come as tabChanged).
    void tabRequested(MainTab tab);
    void tabChanged(int index);
    void addFilesRequested(MainTab tab);
    void addFolderRequested(MainTab tab);
    void deleteRequested(MainTab tab);
    void clearRequested(MainTab tab);
    void playRequested(MainTab tab);
    // The user changed the album's title or performer above the Audio list.
    void albumTitleEdited(const QString& title);
    void albumPerformerEdited(const QString& performer);
    void newDiscRequested();
    void copyDiscRequested();
    void videoSettingsRequested();
    void createImageRequested();
    void burnImageRequested();
    void eraseRequested();
    void ejectRequested();
    void closeTrayRequested();
    void discInformationRequested();
    void coloursRequested();
    // slotNumber counts from 1, as the menu shows the drives.
    void driveSlotChosen(int slotNumber);
    void debugModeToggled();
    // The manual the program carries (F1), and the maker's pages on the web.
    void manualRequested();
    void helpPageRequested(HelpPage page);
    void aboutRequested();
    void quitRequested();
    // The title bar's close; the window stays until the program ends.
    void closeRequested();
    // The desktop's palette changed (a switch to a dark one).
    void paletteChanged();
    // Files dropped onto the window anywhere but a list (the lists take their own drops);
    // it comes on a later turn of the event loop, after the drag has ended.
    void itemsDropped(const DropContents& dropped);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void connectControls();
    Ui::MainWindow* m_ui;
    // The icons' family and tints as last drawn; a new family is looked for only when the
    // desktop's icon theme has changed.
    QString m_iconTheme;
    IconFamily m_iconFamily{};
    QColor m_toolbarIconTint;
    QColor m_burnIconTint;
    CapacityGauge* m_gauge = nullptr;
    ImagePanel* m_imagePanel = nullptr;
};
