/*
 * Turns what is drawn on a print document into a list of sheets that a test can look at. The
 * canvas notes at which call of its log each sheet begins; finishing, aborting or dropping the
 * document cuts the log at those places and hands the record to the target. The document keeps a
 * reference to its target, so the target has to outlive it.
 */
#include "RecordingPrintTarget.h"

namespace {

// A recording printer canvas that keeps where each sheet begins in its call log.
class SheetCanvas : public draw::RecordingCanvas {
public:
    SheetCanvas(const PrinterPage& paper, int failAtSheet)
        : RecordingCanvas(paper), m_failAtSheet(failAtSheet)
    {
    }

    bool failed() const { return m_failed; }
    std::vector<RecordedPage> sheets() const
    {
        std::vector<RecordedPage> pages = m_sheets;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // With the calls Print, NewPage, Print the starts are 0 and 1: the first sheet gets
            // call 0, the second calls 1 and 2. The last sheet takes the rest of the log.
            const qsizetype from = i == 0 ? 0 : m_starts[i];
            const qsizetype to = i + 1 < pages.size() ? m_starts[i + 1] : calls().size();
            pages[i].calls = calls().mid(from, to - from);
        }
        return pages;
    }

protected:
    void paint(const QRectF& /*bounds*/, QPainter::CompositionMode /*mode*/, const PaintFn& /*fn*/) override
    {
        if (m_failed)
            return;
        if (!m_started || m_pending) {
            // The sheet about to start is one more than those held: with failAtSheet 2 the first
            // sheet is kept and the second refused. The default 0 matches no sheet.
            if (static_cast<int>(m_sheets.size()) + 1 == m_failAtSheet) {
                m_failed = true;
                return;
            }
            m_starts.push_back(m_started ? m_pendingAt : 0);
            m_sheets.push_back({orientation(), QSizeF(width(), height()), {}});
            m_started = true;
            m_pending = false;
        }
    }
    void startNewPage() override
    {
        // Only the first of several page breaks in a row is noted, and one before any drawing is
        // ignored, so no blank sheets arise.
        if (m_started && !m_pending) {
            m_pending = true;
            m_pendingAt = calls().size() - 1; // the NewPage call itself
        }
    }
    void endDocument() override { m_pending = false; }

private:
    int m_failAtSheet;
    bool m_started = false;
    bool m_pending = false;
    bool m_failed = false;
    qsizetype m_pendingAt = 0;
    std::vector<qsizetype> m_starts;
    std::vector<RecordedPage> m_sheets;
};

} // namespace

class RecordingDocument : public PrintDocument {
public:
    RecordingDocument(RecordingPrintTarget& target, const QString& title)
        : m_target(target), m_canvas(target.paper, target.failAtSheet)
    {
        m_record.title = title;
        m_record.file = target.outputFile();
    }
    ~RecordingDocument() override
    {
        // A document dropped without finish() or abort() still reaches the target, as an aborted
        // one.
        if (!m_ended)
            abort();
    }
    RecordingDocument(const RecordingDocument&) = delete;
    RecordingDocument& operator=(const RecordingDocument&) = delete;

    draw::Canvas& canvas() override { return m_canvas; }
    bool failed() const override { return m_canvas.failed(); }
    bool finish() override
    {
        if (m_ended)
            return false;
        m_canvas.endDoc();
        const bool ok = !m_canvas.failed();
        end(ok);
        return ok;
    }
    void abort() override
    {
        if (!m_ended)
            end(false);
    }

private:
    // The record is moved out here, so this may run only once; the callers check m_ended first.
    void end(bool finished)
    {
        m_ended = true;
        m_record.finished = finished;
        m_record.aborted = !finished;
        m_record.pages = m_canvas.sheets();
        m_target.ended(std::move(m_record));
    }

    RecordingPrintTarget& m_target;
    SheetCanvas m_canvas;
    RecordedDocument m_record;
    bool m_ended = false;
};

RecordingPrintTarget::RecordingPrintTarget()
{
    setPrintTargetService(this);
}

RecordingPrintTarget::~RecordingPrintTarget()
{
    // Another service may have been registered since; that one is left in place.
    if (printTargetService() == this)
        setPrintTargetService(nullptr);
}

std::unique_ptr<PrintDocument> RecordingPrintTarget::startDocument(const QString& title)
{
    if (refuseDocuments)
        return nullptr;
    ++m_started;
    return std::make_unique<RecordingDocument>(*this, title);
}

std::vector<RecordedPage> RecordingPrintTarget::pages() const
{
    std::vector<RecordedPage> all;
    for (const RecordedDocument& document : m_documents)
        all.insert(all.end(), document.pages.begin(), document.pages.end());
    return all;
}
