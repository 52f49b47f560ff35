#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <cstdint>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The menu bar of a comparison-area document window: its items report through
// triggered, and a Help item carries its help topic.
class DocumentMenus : public QObject {
    Q_OBJECT
public:
    QMenuBar* bar() const { return m_bar; }
    // The help topic of a Help item; 0 for any other item.
    static std::int32_t helpContextOf(const QAction& item);

Q_SIGNALS:
    void triggered(QAction* item);

protected:
    static constexpr const char* HelpContextProperty = "helpContext";

    explicit DocumentMenus(QWidget& window);
    QAction* item(QMenu& menu, const QString& caption, const QKeySequence& shortcut = {});

    // The File menu's parts that every document window shares, in their order.
    void addImportItems(QMenu& file);
    // Printer set-up and margins, then "Print ...", which is answered.
    QAction* addPrintItems(QMenu& file);
    void addUpdateAndExitItems(QMenu& file);
    // Cut, Copy and Paste, which these windows never offer.
    void addDisabledClipboardItems(QMenu& edit);

    QWidget& m_window;
    QMenuBar* m_bar;
};
