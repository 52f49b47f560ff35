#pragma once

#include <QMainWindow>

class QMdiArea;

// The main window: an MDI frame for the document windows. Its button bar, menus,
// stock library panel and home page come with the main window's own work.
class frmVeldrin : public QMainWindow {
    Q_OBJECT
public:
    explicit frmVeldrin(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdiArea; }

private:
    QMdiArea* m_mdiArea;
};
