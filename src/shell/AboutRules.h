#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

// The About box's and the credits window's hidden gestures and the credits game, without
// widgets. Lengths of the game are twips.

// The last six key characters typed; letters count as upper case.
class KeyTrail {
public:
    // A Qt key code: letters and other Latin-1 keys add their character; keys without
    // one (shift, arrows) add nothing.
    void add(int key);
    QString text() const { return m_text; }
    bool endsWith(const QString& word) const { return m_text.endsWith(word); }

private:
    QString m_text;
};

struct CreditsHead {
    QRect place; // where it stands now, at its size
    int speedX = 0;
    int speedY = 0;
    bool out = false;
};

class CreditsGame {
public:
    // The five heads at the places in the credits picture where they start.
    static std::vector<QRect> HeadPlaces();
    static QRect StartPaddle();

    // Each head starts at its place with speeds from speed (a whole number 1 to 300
    // for every call).
    CreditsGame(int windowWidth, const std::function<int()>& speed);
    // For a game set up by hand.
    CreditsGame(int windowWidth, std::vector<CreditsHead> heads, QRect paddle);

    // One pass: every head that is not out moves, bounces off the side walls, the top
    // and the paddle, or is out when it falls past the paddle.
    void step();
    void centrePaddleAt(int x);

    const std::vector<CreditsHead>& heads() const { return m_heads; }
    const QRect& paddle() const { return m_paddle; }

private:
    void move(CreditsHead& head) const;

    int m_windowWidth;
    std::vector<CreditsHead> m_heads;
    QRect m_paddle;
};
