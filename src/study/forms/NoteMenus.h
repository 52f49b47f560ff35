#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QWidget;

// The note window's copy of the document windows' menu. Edit works on the page the
// window shows, Help opens its topics, the Windows menu lists the open document
// windows, and every other item goes to the command router by its caption.
class NoteMenus : public QObject {
    Q_OBJECT
public:
    // The bar becomes a child of the window; shownPage answers the text box in front.
    NoteMenus(QWidget& window, std::function<QPlainTextEdit*()> shownPage);

    QMenuBar* bar() const { return m_bar; }

private:
    void buildFile();
    void buildEdit();
    void buildOptions();
    void buildWindows();
    void buildHelp();
    QAction* routed(QMenu& menu, const char* caption);

    QWidget& m_window;
    std::function<QPlainTextEdit*()> m_shownPage;
    QMenuBar* m_bar;
};
