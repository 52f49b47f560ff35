// The program's one-line text boxes take no control character, whichever way it comes.
#include "frame/forms/OneLineEntry.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// The null is added as a QChar to stand inside the text. Without its null, return, line feed and
// tab, 15 characters remain: "PastedNameLine2".
const QString Pasted = QStringLiteral("Pasted") + QChar(u'\0') + QStringLiteral("Name\r\nLine2\t");

void paste(QWidget& box, const QString& text)
{
    // The text goes through the clipboard and a Ctrl+V key press, so the box's own paste handling
    // runs. sendEvent returns after the key is handled, and the result can be checked at once.
    QGuiApplication::clipboard()->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&box, &press);
}

class OneLineEntries : public testing::Test {
protected:
    OneLineEntries()
    {
        // Installed twice on purpose: a repeated call must not change how the boxes behave.
        InstallOneLineEntries();
        InstallOneLineEntries();
        window.resize(300, 200);
    }
    QWidget window;
};

TEST_F(OneLineEntries, APasteOrAProgramsTextLosesItsControlCharactersAndTheCursorStaysAfterIt)
{
    auto* box = new QLineEdit(&window);
    window.show();
    box->setText(QStringLiteral("ab"));
    box->setCursorPosition(1);
    paste(*box, Pasted);
    EXPECT_EQ(box->text(), QStringLiteral("aPastedNameLine2b"));
    // The cursor stood at 1, and 15 characters went in after the "a", so it must be at 16, before
    // the "b".
    EXPECT_EQ(box->cursorPosition(), 16);

    // Nothing but control characters, so the insertion adds nothing.
    box->insert(QStringLiteral("\x01\x1f\x7f"));
    EXPECT_EQ(box->text(), QStringLiteral("aPastedNameLine2b"));
    box->setText(QStringLiteral("One\nLine"));
    EXPECT_EQ(box->text(), QStringLiteral("OneLine"));
    box->setText(QStringLiteral("Caf\u00e9 \u20ac 5"));
    EXPECT_EQ(box->text(), QStringLiteral("Caf\u00e9 \u20ac 5")) << "printable text stays as it is";
}

TEST_F(OneLineEntries, MultiLineBoxesBoxesWithTheirOwnCheckAndTypingFilterBoxesKeepWhatCame)
{
    auto* note = new QPlainTextEdit(&window);
    auto* filtered = new QLineEdit(&window);
    // One box is left to its filter before the window shows and the other afterwards; both must
    // keep the pasted tab.
    LeaveToTypingFilter(*filtered);
    auto* later = new QLineEdit(&window);
    auto* spin = new QSpinBox(&window);
    window.show();
    LeaveToTypingFilter(*later);

    paste(*note, QStringLiteral("Line1\nLine2\t"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Line1\nLine2\t")) << "the note keeps its line break and tab";
    for (QLineEdit* box : {filtered, later}) {
        paste(*box, QStringLiteral("12\t13"));
        EXPECT_EQ(box->text(), QStringLiteral("12\t13")) << "the filter sees the pasted row as it came";
    }
    // A spin box has an inner line edit with a validator from Qt. It must still be there and not
    // be replaced by a OneLineValidator.
    const QValidator* own = spin->findChild<QLineEdit*>()->validator();
    EXPECT_TRUE(own != nullptr && dynamic_cast<const OneLineValidator*>(own) == nullptr) << "the spin box keeps its own";
}

} // namespace
