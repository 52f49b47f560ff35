#pragma once

#include "shell/AboutRules.h"

#include <QDialog>
#include <QPixmap>
#include <QTimer>

#include <memory>

// The full-screen credits: "STARS" and "POOBAH" show a part of the picture, "HEADS"
// starts the paddle game, a click ends it and closes the window. The game runs on a
// timer, one pass a tick.
class frmCredits : public QDialog {
    Q_OBJECT
public:
    explicit frmCredits(QWidget* owner = nullptr);

    bool gameRunning() const { return m_game != nullptr; }
    const CreditsGame* game() const { return m_game.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showPart(const QRect& twips);
    void startGame();
    void pass();

    QPixmap m_picture;
    QRect m_shown; // the part of the picture shown, in twips
    KeyTrail m_keys;
    std::unique_ptr<CreditsGame> m_game;
    QTimer m_passes;
};
