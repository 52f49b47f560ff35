#pragma once

#include <QTableView>

namespace grid {

// The grid control's events on a QTableView: the mouse (positions in twips from the
// view's top left), heading clicks, double clicks and typed characters. The view
// keeps no selection of its own: each kind of grid moves its model's selection in
// the hooks and shows it.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    // Pixels of the view per twip, from the screen's resolution.
    double twipsPerPixel() const;
    int toPixels(int twips) const;

Q_SIGNALS:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    // The user changed the selection (the grid's own change, before any handler).
    void selChange();
    void headClick(int column);
    void dblClick();
    // A typed character (never Enter or Esc, which go on to the window); a handler sets
    // it to 0 to swallow it.
    void keyPress(int* keyAscii);
    // The arrow or page keys asked to move the current row by this many rows.
    void keyStep(int rows);

protected:
    // Hooks: a press or a drag over data cell (view row, column) or a heading.
    virtual void pressCell(int viewRow, int column) = 0;
    virtual void dragToCell(int viewRow, int column) = 0;
    virtual void pressHeading(int column) = 0;
    // The keyboard moved the current row by this many rows.
    virtual void stepRows(int rows) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool dialogKey(const QKeyEvent& event);
    QPointF twips(const QPointF& pixels) const;
    int pageRows() const;
    bool headingEvent(QEvent* event);
};

} // namespace grid
