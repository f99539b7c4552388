// CHeadlessRunner: drives the window through the command line's steps and reports each failure.
#include "cheadlessrunner.h"

#include "cmainwindow.h"
#include "crevisioncontrolhelper.h"
#include "crowdump.h"
#include "croweditor.h"
#include "crowwalk.h"

#include "cqtinspectorview.h"

#include <QImage>
#include <QPixmap>
#include <QUndoStack>

#include <iostream>

// Runs the command line's steps on the window and turns the outcome into an exit status, where 0
// is success. Prepare sets up the view, selects, sets the asset's read-only state, applies the
// edits and undoes steps, stopping at the first failure. Finish saves, dumps and takes the
// screenshot from the state the window is in by then. Pending work is flushed between steps so
// that each one sees the result of the step before.
CHeadlessRunner::CHeadlessRunner(CMainWindow& window, const CAppOptions& options)
    : m_window(window)
    , m_options(options)
{
}

int CHeadlessRunner::Fail(const QString& message, int status) const
{
    std::cerr << "torvo-inspector: " << message.toLocal8Bit().constData() << std::endl;
    return status;
}

int CHeadlessRunner::Prepare()
{
    if (!m_options.m_Screenshot.isEmpty()) {
        // The screenshot shows the window as laid out on screen; edits then
        // run on that layout too.
        m_window.show();
    }
    m_window.FlushPendingWork();

    if (!m_options.m_Filter.isEmpty())
        m_window.SetFilterText(m_options.m_Filter);
    if (m_options.m_bOverriddenOnly)
        m_window.SetOverriddenOnly(true);
    if (m_options.m_bPreview)
        m_window.SetPreview(true);
    if (!m_options.m_Select.isEmpty()) {
        QString error;
        QString failed;
        if (!m_window.SelectPaths(m_options.m_Select, &error, &failed))
            return Fail(QStringLiteral("--select \"%1\": %2").arg(failed, error));
    }
    m_window.FlushPendingWork();

    // Comes before the edits, so they are subject to the new mark: with true, an edit can be
    // refused as read-only.
    if (!m_options.m_AssetReadOnly.isEmpty()) {
        QString error;
        if (!m_window.SetAssetReadOnly(m_options.m_AssetReadOnly == QLatin1String("true"), &error))
            return Fail(QStringLiteral("--asset-read-only: %1").arg(error));
    }
    for (const CAppOptions::sEdit& edit : m_options.m_Edits) {
        if (const int status = ApplyEdit(edit))
            return status;
    }
    if (m_options.m_Undo > 0) {
        if (const int status = Undo(m_options.m_Undo))
            return status;
    }
    return 0;
}

int CHeadlessRunner::ApplyEdit(const CAppOptions::sEdit& edit)
{
    const QString what = QStringLiteral("--edit \"%1=%2\"").arg(edit.m_Row, edit.m_Value);
    m_window.FlushPendingWork();
    const std::vector<CRowWalk::sEntry> rows = CRowWalk::FindRows(m_window.GetInspectorView(), edit.m_Row);
    if (rows.empty()) {
        QStringList known;
        // Collects the rows that could have been named, for the message; rows without a holder are
        // left out, as an edit is applied to a holder.
        for (const CRowWalk::sEntry& entry : CRowWalk::Collect(m_window.GetInspectorView())) {
            if (entry.m_pHolder)
                known << entry.m_Path;
        }
        return Fail(QStringLiteral("%1: no row \"%2\" in the inspector of \"%3\" (rows: %4)")
                        .arg(what, edit.m_Row, m_window.GetSelectedPath(),
                             known.isEmpty() ? QStringLiteral("none") : known.join(QStringLiteral(", "))));
    }
    // An ambiguous label is an error; no row is picked and nothing is edited.
    if (rows.size() > 1)
        return Fail(QStringLiteral("%1: %2 rows are labelled \"%3\"").arg(what).arg(rows.size()).arg(edit.m_Row));

    QUndoStack* stack = m_window.GetDocument().GetUndoStack();
    // Both counters are read before the edit to tell its outcome afterwards. An index going from 3
    // to 4 means the edit was recorded; an index still at 3 with one more refusal means the asset
    // was read-only.
    const int indexBefore = stack->index();
    const int refusalsBefore = m_window.GetRevisionHelper().GetRefusalCount();

    QString error;
    const CRowEditor::eResult result = CRowEditor::Apply(rows.front().m_pHolder, edit.m_Value, &error);
    m_window.FlushPendingWork();

    if (result == CRowEditor::eRejected)
        return Fail(QStringLiteral("%1: %2").arg(what, error));
    if (result == CRowEditor::eNotTaken)
        return Fail(QStringLiteral("%1: the row did not take the value (%2)").arg(what, error));
    // Must come before the index test: an unchanged value records no command and would otherwise
    // be reported as a failure.
    if (result == CRowEditor::eUnchanged)
        return 0;
    if (stack->index() > indexBefore)
        return 0;
    if (m_window.GetRevisionHelper().GetRefusalCount() > refusalsBefore)
        return Fail(QStringLiteral("%1: refused, the compound's asset is read-only").arg(what));
    return Fail(QStringLiteral("%1: the row did not take the value (it does not parse or is out of range)").arg(what));
}

int CHeadlessRunner::Undo(int count)
{
    QUndoStack* stack = m_window.GetDocument().GetUndoStack();
    // The index is the number of commands that can be undone. With an index of 2, --undo 3 fails
    // here before any step is undone.
    if (stack->index() < count)
        return Fail(QStringLiteral("--undo %1: only %2 steps can be undone").arg(count).arg(stack->index()));
    for (int i = 0; i < count; ++i) {
        stack->undo();
        m_window.FlushPendingWork();
    }
    return 0;
}

int CHeadlessRunner::Finish()
{
    m_window.FlushPendingWork();
    // A failed save ends the run with status 1, before any dump or screenshot.
    if (!m_options.m_Save.isEmpty() && !m_window.SaveTo(m_options.m_Save))
        return 1;

    if (m_options.m_bDump) {
        const QStringList lines = CRowDump::Build(m_window.GetInspectorView());
        for (const QString& line : lines)
            std::cout << line.toUtf8().constData() << '\n';
        std::cout.flush();
    }

    if (!m_options.m_Screenshot.isEmpty()) {
        m_window.show();
        // Lets layout and deferred updates finish after show(), so that the grab captures the
        // final state.
        m_window.FlushPendingWork();
        const QImage image = m_window.grab().toImage();
        // The format is given explicitly, so the file is PNG whatever its extension.
        if (image.isNull() || !image.save(m_options.m_Screenshot, "PNG"))
            return Fail(QStringLiteral("cannot write %1").arg(m_options.m_Screenshot), 1);
    }
    return 0;
}
