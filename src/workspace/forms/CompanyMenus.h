#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The company window's own copy of the main menu, with the items the window handles
// itself or sets in setmenus. The window gets every triggered item through triggered.
class CompanyMenus : public QObject {
    Q_OBJECT
public:
    // The bar becomes a child of the window; shortcuts act while the window has the focus.
    explicit CompanyMenus(QWidget& window);

    QMenuBar* bar() const { return m_bar; }
    QMenu* viewMenu() const { return m_view; }
    // Internet Company Research: a popup kept out of the menu bar; element 0 is
    // "Open Company URL", the query links follow.
    QMenu* internetMenu() const { return m_internet; }
    // Rebuilds the elements behind element 0; the menu is hidden without names.
    void setSearchLinks(const QStringList& names);
    bool internetMenuHidden() const { return m_internetHidden; }
    // The element index of an Internet Company Research item, -1 for another item.
    int searchIndexOf(const QAction* item) const;

    bool isFileItem(const QAction* item) const;
    // The help context of a Help item; 0 for any other item.
    std::int32_t helpContextOf(const QAction* item) const;
    // The view number of a View item, 0 for any other item.
    int viewOf(const QAction* item) const;
    // The index of a "Start Projection From" item, -1 for another item.
    int projectionIndexOf(const QAction* item) const;

    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* zoom = nullptr;
    QAction* flip = nullptr;
    QAction* flipSeparator = nullptr;
    std::array<QAction*, 8> views{}; // 1 to 7
    QAction* splitStock = nullptr;
    QAction* editData = nullptr;
    QAction* startProjection = nullptr; // the submenu's own item
    std::array<QAction*, 3> projectionFrom{};
    QAction* judgmentSeparator = nullptr; // index 10
    QAction* judgmentAudit = nullptr;     // index 20
    QAction* useFutureEarnings = nullptr; // index 30
    QAction* openCompanyUrl = nullptr;

Q_SIGNALS:
    void triggered(QAction* item);

private:
    QAction* item(QMenu& menu, const QString& caption, const QKeySequence& shortcut = {});
    void buildFile();
    void buildEdit();
    void buildView();
    void buildOptions();
    void buildWindows();
    void buildHelp();
    void buildInternet();

    QWidget& m_window;
    QMenuBar* m_bar;
    QMenu* m_file = nullptr;
    QMenu* m_view = nullptr;
    QMenu* m_internet = nullptr;
    QList<QAction*> m_fileItems;
    QList<QAction*> m_helpItems;
    QList<QAction*> m_searchItems;
    bool m_internetHidden = false;
};
