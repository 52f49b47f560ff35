#pragma once

#include <QString>
#include <QWidget>

// A title strip of the stock library window: the program's gradient with a caption at
// its left. Its gradient is its background, so the buttons on it draw over it.
class TitlePicture : public QWidget {
    Q_OBJECT
public:
    explicit TitlePicture(const QString& caption, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};
