/*
 * Checks a message service against real Qt message boxes. show() returns only once the box has
 * been answered, so each test creates a BoxAnswerer before calling it. The answerer's zero timer
 * then fires while the box is up, copies what the box shows into public fields and clicks a
 * button. When show() returns, the tests compare its answer or the copied fields with the request.
 */
#include "frame/forms/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Qt marks a button's shortcut letter with '&', so "&Yes" is reduced to "Yes" before it is
// compared. A null button, as from a box with no default, gives an empty string.
QString plain(const QAbstractButton* button)
{
    return button ? button->text().remove(QLatin1Char('&')) : QString();
}

// Waits for the next message box, notes what it shows and presses the button with
// that text, or the default button when the text is empty.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QString press) : m_press(std::move(press)) { schedule(); }

    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;

private:
    void schedule()
    {
        // The callback waits for an event loop to run and holds a bare this, so the answerer has
        // to stay alive until it has fired.
        QTimer::singleShot(0, [this] { answer(); });
    }

    void answer()
    {
        // Null while no modal widget is up, and the cast also gives null for a modal widget that
        // is no message box; both count as a miss.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Misses 1 to 199 queue another look and the 200th ends the search, so a box that
            // never appears cannot keep the timer going.
            if (++m_tries < 200)
                schedule();
            return;
        }
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            buttons.append(plain(button));
        defaultButton = plain(box->defaultButton());
        // The button is found by identity when m_press is empty and by its label otherwise.
        // m_press must therefore name a button the box has, or nothing is clicked and show() keeps
        // waiting.
        for (QAbstractButton* button : box->buttons()) {
            if (m_press.isEmpty() ? button == box->defaultButton() : plain(button) == m_press) {
                button->click();
                return;
            }
        }
    }

    QString m_press;
    int m_tries = 0;
};

} // namespace

TEST(QtMessageService, AnswersWithTheButtonChosen)
{
    QtMessageService service;
    struct Case {
        MessageButtons buttons;
        int defaultButton;
        const char* press; // "": the default button
        MessageAnswer answer;
        const char* defaultText;
    };
    // defaultButton counts from 1 in the order of the set's name: 2 of YesNoCancel is No, 3 of
    // AbortRetryIgnore is Ignore. The 9 is past the two buttons of OKCancel and falls back to the
    // first, OK.
    const Case cases[] = {
        {MessageButtons::YesNoCancel, 2, "", MessageAnswer::No, "No"},
        {MessageButtons::YesNoCancel, 1, "Cancel", MessageAnswer::Cancel, "Yes"},
        {MessageButtons::OKCancel, 9, "", MessageAnswer::OK, "OK"},
        {MessageButtons::AbortRetryIgnore, 3, "", MessageAnswer::Ignore, "Ignore"},
        {MessageButtons::RetryCancel, 1, "Cancel", MessageAnswer::Cancel, "Retry"},
        {MessageButtons::YesNo, 1, "No", MessageAnswer::No, "Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        BoxAnswerer answerer{QString::fromLatin1(c.press)};
        const MessageAnswer answer =
            service.show(MessageRequest{QStringLiteral("Proceed?"), c.buttons, MessageIcon::Question,
                                        QStringLiteral("Reset Judgement?"), c.defaultButton});
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(answerer.defaultButton, QString::fromLatin1(c.defaultText));
    }
}

TEST(QtMessageService, ShowsTheTextTitleIconAndButtons)
{
    QtMessageService service;
    BoxAnswerer answerer{QString()};
    service.show(MessageRequest{QStringLiteral("There seems to be a problem with your printer."),
                                MessageButtons::YesNoCancel, MessageIcon::Critical,
                                QStringLiteral("Printer Error"), 1});
    EXPECT_EQ(answerer.text, QStringLiteral("There seems to be a problem with your printer."));
    EXPECT_EQ(answerer.title, QStringLiteral("Printer Error"));
    EXPECT_EQ(answerer.icon, QMessageBox::Critical);
    EXPECT_EQ(answerer.buttons.size(), 3);
    EXPECT_TRUE(answerer.buttons.contains(QStringLiteral("Yes")) &&
                answerer.buttons.contains(QStringLiteral("Cancel")));

    // A second answerer is needed because each one answers a single box and its button list is
    // only ever appended to.
    BoxAnswerer untitled{QString()};
    service.show(MessageRequest{QStringLiteral("Database compacted successfully"), MessageButtons::OK,
                                MessageIcon::Exclamation, QString(), 1});
    EXPECT_EQ(untitled.title, QStringLiteral("Veldrin")) << "the program's own title";
    EXPECT_EQ(untitled.icon, QMessageBox::Warning);
}
