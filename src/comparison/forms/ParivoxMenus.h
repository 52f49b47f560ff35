#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <cstdint>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The comparison window's menus. The window handles the Edit and View items, the help
// topics and printing; every other item goes to the command router by its caption.
class ParivoxMenus : public QObject {
    Q_OBJECT
public:
    explicit ParivoxMenus(QWidget& window);

    QMenuBar* bar() const { return m_bar; }
    // The help topic of a Help item; 0 for any other item.
    static std::int32_t helpContextOf(const QAction& item);

    QAction* print = nullptr;
    QAction* circleAll = nullptr;
    QAction* circleNone = nullptr;
    QAction* zoom = nullptr;
    QAction* zoomSeparator = nullptr;
    QAction* selectCompanies = nullptr;
    QAction* customizeCriteria = nullptr;

Q_SIGNALS:
    void triggered(QAction* item);

private:
    QAction* item(QMenu& menu, const QString& caption, const QKeySequence& shortcut = {});
    void buildFile();
    void buildEdit();
    void buildView();
    void buildOptions();
    void buildHelp();

    QWidget& m_window;
    QMenuBar* m_bar;
};
