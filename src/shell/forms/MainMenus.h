#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's menu bar and its hidden popup menus, with the captions, shortcuts
// and help context ids of the items. An item's help context id, where it has one, is
// its action's data.
class MainMenus : public QObject {
    Q_OBJECT
public:
    MainMenus(QMdiArea& documents, QWidget* parent);

    QMenuBar* menuBar() const { return m_menuBar; }
    QMenu* mnuFile() const { return m_file; }
    QMenu* mnuLibraryBar() const { return m_library; }
    QMenu* mnuWindows() const { return m_windows; }
    QMenu* mnuHelp() const { return m_help; }
    QMenu* StockLibraryBar() const { return m_stockLibrary; }
    QMenu* HoldingsBar() const { return m_holdings; }
    QMenu* stockLibraryOptionalFieldsBar() const { return m_optionalFields; }
    QMenu* mnuPriceUpdateBar() const { return m_priceUpdate; }
    QMenu* mnuWebLinksBar() const { return m_webLinks; }

    // The "&Library" menu is shown only while the library options are.
    void SetMDIMenu(bool showLibraryOptions);

    // The help context id of a help item; 0 for any other item.
    static std::int32_t helpContextOf(const QAction& item);

Q_SIGNALS:
    // An item of the menu bar (not of a popup) was chosen.
    void itemChosen(QAction* item);
    // An item of a popup menu, with the item's index in its menu's control array.
    void libActionChosen(int index);
    void holdingActionChosen(int index);
    void optionalFieldChosen(int index);
    void priceUpdateChosen(int index);

private:
    QAction* addItem(QMenu& menu, const QString& caption);
    void buildFile();
    void buildEdit();
    void buildLibrary();
    void buildOptions();
    void buildWindows();
    void buildHelp();
    void buildPopups(QWidget* parent);
    QMenu* popup(const QString& title, const QString& name, QWidget* parent);
    void listWindows();

    QMdiArea& m_documents;
    QMenuBar* m_menuBar;
    QMenu* m_file = nullptr;
    QMenu* m_library = nullptr;
    QMenu* m_windows = nullptr;
    QMenu* m_help = nullptr;
    QMenu* m_stockLibrary = nullptr;
    QMenu* m_holdings = nullptr;
    QMenu* m_optionalFields = nullptr;
    QMenu* m_priceUpdate = nullptr;
    QMenu* m_webLinks = nullptr;
};
