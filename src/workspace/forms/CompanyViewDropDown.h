#pragma once

#include <QWidget>

// The view drop-down of the company window (picViewDropDown with its list gridViews):
// one row per view offered, white on the views bar's blue, the row under the mouse
// highlighted. A click hides it and chooses that row's view.
class CompanyViewDropDown : public QWidget {
    Q_OBJECT
public:
    static constexpr int RowHeight = 18;

    explicit CompanyViewDropDown(QWidget* parent = nullptr);

    // The views listed, in order.
    const QList<int>& views() const { return m_views; }
    int currentView() const { return m_currentView; }
    void setCurrentView(int view) { m_currentView = view; }
    // The highlighted row, -1 for none; kept while the list is hidden.
    int highlightedRow() const { return m_highlighted; }
    // Placed where the selector stands, as wide as it, one pixel taller than the list.
    void dropBelow(const QWidget& selector);
    int rowAt(int y) const;

Q_SIGNALS:
    void viewChosen(int view);
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QList<int> m_views;
    int m_currentView = 1;
    int m_highlighted = -1;
};
