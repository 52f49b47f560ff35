/*
 * Answers F1 on a window through an event filter that lives as long as the window. A child control
 * sees the key first, and the press reaches the window's filter only if the child leaves it
 * unaccepted.
 */
#include "HelpKey.h"

#include "gelButtonPanel.h"

#include "frame/CommonDialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace {

class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(QWidget& window, std::function<std::int32_t()> topic)
        : QObject(&window), m_window(window), m_topic(std::move(topic))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Shift+F1 still counts as help; with Ctrl or Alt the press passes on to the window.
        if (key->key() != Qt::Key_F1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // The topic is looked up at each press, so it can follow the window's state. A window
        // without the property gives 0.
        help().showContext(m_topic ? m_topic()
                                   : m_window.property(gelButtonPanel::HelpContextProperty).toInt());
        return true;
    }

private:
    QWidget& m_window;
    std::function<std::int32_t()> m_topic;
};

} // namespace

void OpenHelpOnF1(QWidget& window, std::function<std::int32_t()> topic)
{
    // The window is the filter's QObject parent and deletes it.
    new HelpKeyFilter(window, std::move(topic));
}
