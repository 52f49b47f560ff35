/*
 * Gives line edits a validator that strips control characters from their changes. One event filter
 * on the application watches for Polish events and sets the validator on line edits that have
 * none. LeaveToTypingFilter marks a box with a property that the filter respects and takes off a
 * validator already given, so it works before and after polishing.
 */
#include "OneLineEntry.h"

#include "frame/TextProcedures.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

const char* const TypingFilterProperty = "veldrinTypingFilter";

class OneLineEntryWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto* box = qobject_cast<QLineEdit*>(watched); box && !box->validator()
                                                                && !box->property(TypingFilterProperty).toBool())
                box->setValidator(new OneLineValidator(box));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QValidator::State OneLineValidator::validate(QString& input, int& pos) const
{
    const QString kept = OneLineText(input);
    if (kept.size() != input.size()) {
        // Cleaning the part left of the cursor alone counts what remains there: "a", tab, "b" with
        // the cursor at 3 gives 2. This needs the old input, so it comes before the replacement.
        pos = static_cast<int>(OneLineText(input.left(pos)).size());
        input = kept;
    }
    return Acceptable;
}

void InstallOneLineEntries()
{
    // Held by the application, so a later application gets its own.
    static QPointer<QObject> watcher;
    // Without an application nothing is installed, and a later call can still do it.
    if (watcher || !qApp)
        return;
    watcher = new OneLineEntryWatcher(qApp);
    qApp->installEventFilter(watcher);
}

void LeaveToTypingFilter(QLineEdit& box)
{
    box.setProperty(TypingFilterProperty, true);
    // A validator of another kind stays in place.
    if (dynamic_cast<const OneLineValidator*>(box.validator()))
        box.setValidator(nullptr);
}
