// The main window's quick graph: one window inside the main window, aimed at a study.
#include "frmVeldrin.h"

#include "workspace/QuickGraphStudies.h"
#include "workspace/forms/frmQuickGraph.h"

#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"
#include "study/clsTRS.h"

#include <QMdiArea>
#include <QMdiSubWindow>

// Keeps one window and aims it again at each call. The guarded pointer becomes null when the
// window is deleted, so the next call creates a new one. The parameters travel as an event, fired
// last so that the window exists by then; without an event manager the window is shown but
// receives nothing from here.
void frmVeldrin::QuickGraph(const std::shared_ptr<clsCollector>& parameters)
{
    if (!m_quickGraph) {
        auto* graph = new frmQuickGraph;
        addDocumentWindow(*graph);
        m_quickGraph = graph;
    }
    QWidget* frame = DocumentFrame(*m_quickGraph);
    if (!frame)
        frame = m_quickGraph;
    frame->show();
    frame->raise();
    if (auto* document = qobject_cast<QMdiSubWindow*>(frame))
        m_mdiArea->setActiveSubWindow(document);
    if (clsEventMgr* bus = EventMgr())
        bus->FireEvent(QStringLiteral("QuickGraph"), QStringLiteral("SetCompany"), rt::Variant(rt::ObjectRef(parameters)));
}

void frmVeldrin::showQuickGraphOf(const std::shared_ptr<clsTRS>& study)
{
    // Returns before QuickGraph runs, so a study that was not found neither opens the window nor
    // changes the one already open.
    if (!study)
        return;
    auto parameters = std::make_shared<clsCollector>();
    parameters->add(rt::Variant(rt::ObjectRef(study)), QStringLiteral("trs"));
    QuickGraph(parameters);
}

void frmVeldrin::QuickGraphCompany(std::int32_t companyID)
{
    showQuickGraphOf(QuickGraphStudyOfCompany(companyID));
}

void frmVeldrin::QuickGraphFile(const QString& path)
{
    showQuickGraphOf(QuickGraphStudyOfFile(path));
}

void frmVeldrin::QuickGraphSubscribedTicker(const QString& ticker)
{
    const std::shared_ptr<clsTRS> study = QuickGraphStudyOfSubscribedTicker(ticker);
    // Ends the busy state whether or not a study was found, since showQuickGraphOf returns early
    // for none.
    wait(false);
    showQuickGraphOf(study);
}

void frmVeldrin::closeQuickGraph()
{
    if (!m_quickGraph)
        return;
    QWidget* frame = DocumentFrame(*m_quickGraph);
    (frame ? frame : m_quickGraph.data())->close();
    // The pointer is read again after close(). If closing has already deleted the window it is
    // null, and the delete does nothing.
    delete m_quickGraph.data();
}
