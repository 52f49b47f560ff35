#include "frmVeldrin.h"

#include <QMdiArea>

frmVeldrin::frmVeldrin(QWidget* parent) : QMainWindow(parent), m_mdiArea(new QMdiArea(this))
{
    // One main window per run: closing it ends it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Veldrin"));
    setCentralWidget(m_mdiArea);
}
