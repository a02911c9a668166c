#pragma once
// The tab on view and each compilation tab's disc kind: the kind buttons, the Burn button's
// title, the question before a tab change empties the lists, and the New Disc window.

#include "core/compilation/DiscKinds.h"
#include "gui/controller/Owned.h"

#include <QObject>

#include <array>

class DataCompilation;
class MainWindow;
class MediaCompilation;
class NewDiscDialog;

class TabsController : public QObject {
    Q_OBJECT
public:
    TabsController(MainWindow* window, MediaCompilation& media, DataCompilation& data, QObject* parent = nullptr);
    ~TabsController() override;

    // The tab on view; nothing while the tab view shows none.
    std::optional<MainTab> tabOnView() const;
    // The kind chosen on a compilation tab, and on the tab on view (nothing on the others).
    const DiscKind& kindOf(DiscTypeField field) const;
    const DiscKind* kindOnView() const;
    // Each tab's first kind, the Audio tab shown (start-up).
    void reset();

    // A kind button: the kind becomes its tab's.
    void chooseKind(DiscKindId kind);
    // The View menu's tab items: one that is already shown asks as a change to it would.
    void selectTab(MainTab tab);

    // The New Disc window: the kind it offers first, and the window while it is up.
    DiscKindId newDiscKind() const { return m_newDiscKind; }
    qint64 newDiscKindCode() const { return qint64(m_newDiscKind); }
    void setNewDiscKind(DiscKindId kind) { m_newDiscKind = kind; }
    void showNewDiscWindow();
    NewDiscDialog* newDiscWindow() const { return m_newDiscWindow.get(); }

signals:
    // A tab's kind changed (a kind button, New Disc).
    void kindChanged(DiscTypeField field);
    // Another tab is on view.
    void tabShown(MainTab tab);

private:
    void tabChanged(int index);
    void applyKind(const DiscKind& kind);
    bool mayEmptyAllLists();
    void emptyAllLists();
    void closeNewDiscWindow(std::optional<DiscKindId> chosen);

    MainWindow* m_window;
    MediaCompilation& m_media;
    DataCompilation& m_data;
    // The chosen kind's value in the table, by DiscTypeField.
    std::array<qint64, 3> m_kindValues{};
    int m_shownTab = 0;  // the tab a refused tab change goes back to
    DiscKindId m_newDiscKind = DiscKindId::AudioCD;
    Owned<NewDiscDialog> m_newDiscWindow;
};
