#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QLineEdit;

// The focus rules of a dialog's text box: it selects its whole text when it gets the
// focus and, for a number box, cannot be left while it is empty or holds text that is
// not a number of its kind (a beep, and the focus goes back to it).
class DialogTextBox : public QObject {
    Q_OBJECT
public:
    // A single box also refuses numbers past the single range.
    enum class Kind { Text, Single, Double };

    // The box owns the watcher.
    DialogTextBox(QLineEdit& box, Kind kind);

    // The text's value when it holds a number of the kind as the runtime reads numbers.
    static std::optional<double> numberIn(const QString& text, Kind kind);
    std::optional<double> number() const;
    // Whether the dialog may go on with the box's text: always for a text box; for a
    // number box only with a number, else a beep and the focus back on the box.
    bool confirm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuse();

    QLineEdit& m_box;
    Kind m_kind;
};
