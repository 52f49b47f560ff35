/*
 * Keeps a short trail of typed characters and moves the bouncing heads of the credits game. A step
 * shifts each head by its own speed, first sideways and then vertically, turning the speed round
 * at a wall or the top, and only then tests it against the paddle. A head marked out is skipped
 * from then on.
 */
#include "AboutRules.h"

#include <cstdlib>

namespace {

constexpr qsizetype TrailLength = 6;
// A head that falls more than this below the paddle's top beside it is out.
constexpr int MissDepth = 100;

} // namespace

void KeyTrail::add(int key)
{
    if (key <= 0 || key > 0xff)
        return;
    m_text += QChar(key).toUpper();
    if (m_text.size() > TrailLength)
        m_text = m_text.right(TrailLength);
}

std::vector<QRect> CreditsGame::HeadPlaces()
{
    return {QRect(555, 2085, 1500, 1905), QRect(2790, 1305, 1500, 1920), QRect(5640, 870, 1335, 2010),
            QRect(8925, 1080, 1260, 1620), QRect(11655, 1005, 1470, 1890)};
}

QRect CreditsGame::StartPaddle()
{
    return QRect(5415, 9135, 2460, 180);
}

CreditsGame::CreditsGame(int windowWidth, const std::function<int()>& speed)
    : m_windowWidth(windowWidth), m_paddle(StartPaddle())
{
    for (const QRect& place : HeadPlaces()) {
        CreditsHead head;
        head.place = place;
        head.speedX = speed();
        head.speedY = speed();
        m_heads.push_back(head);
    }
}

CreditsGame::CreditsGame(int windowWidth, std::vector<CreditsHead> heads, QRect paddle)
    : m_windowWidth(windowWidth), m_heads(std::move(heads)), m_paddle(paddle)
{
}

void CreditsGame::step()
{
    for (CreditsHead& head : m_heads) {
        if (!head.out)
            move(head);
    }
}

void CreditsGame::move(CreditsHead& head) const
{
    QRect& place = head.place;
    place.moveLeft(place.x() + head.speedX);
    if (place.x() + place.width() > m_windowWidth || place.x() < 0)
        head.speedX = -head.speedX;
    place.moveTop(place.y() + head.speedY);
    if (place.y() < 0)
        head.speedY = -head.speedY;
    const int bottom = place.y() + place.height();
    const int paddleRight = m_paddle.x() + m_paddle.width();
    if (bottom <= m_paddle.y() + m_paddle.height())
        return;
    // Judged by the head's left edge alone: with the start paddle, x from 5415 to 5415 + 2460 =
    // 7875 counts as over it.
    const bool beside = place.x() < m_paddle.x() || place.x() > paddleRight;
    if (beside) {
        if (bottom > m_paddle.y() + MissDepth)
            head.out = true;
        return;
    }
    // Upward whatever the sign was, and applied at once: a head that came down by 120 goes back up
    // by 120 in the same step.
    head.speedY = -std::abs(head.speedY);
    place.moveTop(place.y() + head.speedY);
}

void CreditsGame::centrePaddleAt(int x)
{
    m_paddle.moveLeft(x - m_paddle.width() / 2);
}
