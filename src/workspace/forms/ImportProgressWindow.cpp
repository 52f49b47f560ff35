/*
 * Puts a progress window behind the ImportProgress interface, so that an import reports each step
 * through next and learns from its result whether to stop.
 */
#include "ImportProgressWindow.h"

#include "ui/forms/frmProgress.h"

namespace {

class ProgressOnScreen : public ImportProgress {
public:
    explicit ProgressOnScreen(std::unique_ptr<frmProgress> window) : m_window(std::move(window))
    {
        m_window->AllowCancel();
        m_window->show();
    }

    bool next(const QString& detail) override
    {
        // Increment reports a cancel through the pointer; starting from false means carry on
        // unless it says otherwise.
        bool cancel = false;
        m_window->details(detail);
        m_window->Increment(&cancel);
        return cancel;
    }

private:
    std::unique_ptr<frmProgress> m_window;
};

} // namespace

std::unique_ptr<ImportProgress> ShowImportProgressWindow(const QString& caption, std::int32_t maximum,
                                                         const QString& itemWord)
{
    return std::make_unique<ProgressOnScreen>(NewProgressWindow(caption, maximum, itemWord));
}
