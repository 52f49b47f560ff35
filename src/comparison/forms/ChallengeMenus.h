#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <cstdint>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The challenge window's menus. The window prints and opens the help topics; every
// other item goes to the command router by its caption.
class ChallengeMenus : public QObject {
    Q_OBJECT
public:
    explicit ChallengeMenus(QWidget& window);

    QMenuBar* bar() const { return m_bar; }
    // The help topic of a Help item; 0 for any other item.
    static std::int32_t helpContextOf(const QAction& item);

    QAction* print = nullptr;

Q_SIGNALS:
    void triggered(QAction* item);

private:
    QAction* item(QMenu& menu, const QString& caption, const QKeySequence& shortcut = {});
    void buildFile();
    void buildEdit();
    void buildOptions();
    void buildHelp();

    QWidget& m_window;
    QMenuBar* m_bar;
};
