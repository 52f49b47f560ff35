#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The Rova window's menus. The window handles its own items (Save, the Edit items, the
// View and Sort menus, the EPS item, the help topics); every other item goes to the
// command router by its caption.
class RovaMenus : public QObject {
    Q_OBJECT
public:
    explicit RovaMenus(QWidget& window);

    QMenuBar* bar() const { return m_bar; }
    // The help topic of a Help item; 0 for any other item.
    static std::int32_t helpContextOf(const QAction& item);

    QAction* save = nullptr;
    QAction* print = nullptr;
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* zoom = nullptr;
    std::array<QAction*, 5> views{};
    QAction* nextPage = nullptr;
    QAction* previousPage = nullptr;
    QAction* enterEstimatedEps = nullptr;
    QMenu* sortMenu = nullptr;
    std::map<std::int16_t, QAction*> sortKeys;
    QAction* ascending = nullptr;
    QAction* decending = nullptr;

    // The view item of a view, nullptr for none; the sort key of a Sort item, -1 for none.
    int viewOf(const QAction* item) const;
    std::int16_t sortKeyOf(const QAction* item) const;

Q_SIGNALS:
    void triggered(QAction* item);

private:
    QAction* item(QMenu& menu, const QString& caption, const QKeySequence& shortcut = {});
    void buildFile();
    void buildEdit();
    void buildView();
    void buildOptions();
    void buildSort();
    void buildHelp();

    QWidget& m_window;
    QMenuBar* m_bar;
};
