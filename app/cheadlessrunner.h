// The scripted steps of a command line: select, filter, edits, undo, save, dump, screenshot.
#pragma once

#include "cappoptions.h"

class CMainWindow;

// Exit statuses: 0 done; 1 a file could not be written; 2 a step was
// refused or named nothing (bad PATH or ROW, refused or unparsed edit,
// missing choice, too many undos). Every problem is told on stderr.
class CHeadlessRunner {
public:
    CHeadlessRunner(CMainWindow& window, const CAppOptions& options);

    // Selection, filter, preview, asset mark, edits and undos, in that order.
    // Stops at the first failure.
    int Prepare();
    // Save, dump (stdout) and screenshot, in that order.
    int Finish();

private:
    int ApplyEdit(const CAppOptions::sEdit& edit);
    int Undo(int count);
    // Tells message on stderr and answers status.
    int Fail(const QString& message, int status = 2) const;

    CMainWindow& m_window;
    const CAppOptions& m_options;
};
